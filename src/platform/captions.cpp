#include "platform/captions.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

QString heardCaption(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text.at(k) != QLatin1Char('&'))
            out += text.at(k);
        else if (k + 1 < text.size() && text.at(k + 1) == QLatin1Char('&'))
            out += text.at(++k);
    }
    return out.simplified();
}

void labelFor(QLabel* label, QWidget* control)
{
    if (!label || !control)
        return;
    const bool beside = label->parentWidget() == control->parentWidget();
    if (beside)
        label->setBuddy(control);
    const QString heard = heardCaption(label->text());
    if (!beside || qobject_cast<QAbstractItemView*>(control) || heard != label->text())
        control->setAccessibleName(heard);
}

void labelEach(const std::vector<std::pair<QLabel*, QWidget*>>& pairs)
{
    QHash<QString, int> uses;
    for (const auto& [label, control] : pairs)
        if (label && control)
            ++uses[heardCaption(label->text())];
    for (const auto& [label, control] : pairs) {
        if (!label || !control)
            continue;
        if (uses.value(heardCaption(label->text())) > 1)
            labelFor(label, control, captionAround(control));
        else
            labelFor(label, control);
    }
}

void labelFor(QLabel* label, QWidget* control, const QString& context)
{
    if (!label || !control)
        return;
    labelFor(label, control);
    const QString where = heardCaption(context);
    if (!where.isEmpty())
        control->setAccessibleName(where + QStringLiteral("：") + heardCaption(label->text()));
}

void labelFormRows(QFormLayout* form)
{
    for (int row = 0; row < form->rowCount(); ++row) {
        const QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
        auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
        if (!label || !fieldItem)
            continue;
        if (fieldItem->widget()) {
            labelFor(label, fieldItem->widget());
        } else if (QLayout* field = fieldItem->layout()) {
            // One label for several controls: a buddy labels one of them,
            // so each is also named by the label's text.
            for (int k = 0; k < field->count(); ++k)
                if (QWidget* control = field->itemAt(k)->widget()) {
                    labelFor(label, control);
                    control->setAccessibleName(heardCaption(label->text()));
                }
        }
    }
}

QString captionAround(const QWidget* w)
{
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(p); group && !group->title().isEmpty())
            return heardCaption(group->title());
        if (const auto* stack = qobject_cast<const QStackedWidget*>(p))
            if (const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
                // The page is the child of the stack that holds `w`.
                for (int k = 0; k < tabs->count(); ++k)
                    if (tabs->widget(k)->isAncestorOf(w))
                        return heardCaption(tabs->tabText(k));
            }
        if (p->isWindow())
            break;
    }
    return QString();
}

void nameByCaption(QWidget* w)
{
    if (w)
        w->setAccessibleName(captionAround(w));
}

namespace {

// Keeps a control's accessible name its tip's text as the tip changes.
class TipNamer : public QObject {
public:
    explicit TipNamer(QWidget* control) : QObject(control)
    {
        control->installEventFilter(this);
        name(control);
    }
    static void name(QWidget* control) { control->setAccessibleName(heardCaption(control->toolTip())); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTipChange)
            name(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void nameByTip(QWidget* control)
{
    static const char* const kFollowed = "nameFollowsTip";
    if (!control || control->property(kFollowed).toBool())
        return;
    control->setProperty(kFollowed, true);
    new TipNamer(control);
}
