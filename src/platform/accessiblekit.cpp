// The kit's factory for plain frames and text boxes (accessiblekit.h). Qt
// asks the factories for an object's interface by each of its classes in
// turn, the object's own first and its bases after, and the factory
// installed last first: this one answers for the classes named below only,
// so an interface of a more particular class (Qt's for a QLabel, the report
// box's own) is found before it is asked.
#include "platform/accessiblekit.h"

#include "platform/texteditaccessible.h"
#include "platform/textboxaccessible.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// The property that marks a window's announcer (announceToReader()).
const char* const kAnnouncer = "quorbelAnnouncer";

// A widget that holds others within a window, as a reader should meet it:
// a panel, or a separator for a frame drawn as a line.
QAccessibleInterface* containerInterface(QWidget* widget)
{
    if (const auto* frame = qobject_cast<QFrame*>(widget)) {
        if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)
            return new QAccessibleWidget(widget, QAccessible::Separator);
    }
    return new QAccessibleWidget(widget, QAccessible::Pane);
}

} // namespace

QAccessibleInterface* kitWidgetInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QLineEdit")) {
        // A spin box's own edit is read through the spin box, as Qt does.
        if (widget->objectName() == QLatin1String("qt_spinbox_lineedit"))
            return nullptr;
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            return makeLineEditAccessible(box);
        return nullptr;
    }
    if (className == QLatin1String("QAbstractSpinBox") || className == QLatin1String("QSpinBox") ||
        className == QLatin1String("QDoubleSpinBox")) {
        if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
            return makeSpinBoxAccessible(box);
        return nullptr;
    }
    if (className == QLatin1String("QTextEdit")) {
        if (auto* edit = qobject_cast<QTextEdit*>(widget))
            return makeTextEditAccessible(edit);
        return nullptr;
    }
    if (widget->isWindow())
        return nullptr;
    if (className == QLatin1String("QWidget") && widget->property(kAnnouncer).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == QLatin1String("QFrame") || className == QLatin1String("QDialog"))
        return containerInterface(widget);
    return nullptr;
}

void installKitAccessibility()
{
    // Qt installs a factory once: a second call, or the program's whole
    // list after this, leaves the order as it was.
    QAccessible::installFactory(kitWidgetInterface);
    QAccessible::installFactory(listBoxInterface);
    QAccessible::installFactory(reportViewInterface);
}

void announceToReader(QWidget* within, const QString& text)
{
    if (!within || text.isEmpty())
        return;
    QWidget* window = within->window();
    QWidget* announcer = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property(kAnnouncer).toBool())
            announcer = w;
    if (!announcer) {
        announcer = new QWidget(window);
        announcer->setProperty(kAnnouncer, true);
        announcer->setObjectName(QStringLiteral("Announcer"));
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setGeometry(0, 0, 0, 0);
    }
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}
