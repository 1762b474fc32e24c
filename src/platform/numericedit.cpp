#include "platform/numericedit.h"

#include "platform/clipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

bool isPlainNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    if (i < n && text[i] == QLatin1Char('-'))
        ++i;
    int digits = 0, points = 0;
    for (; i < n; ++i) {
        const QChar ch = text[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++digits;
        else if (ch == QLatin1Char('.') && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}

NumericKeyFilter::NumericKeyFilter(QObject* parent) : QObject(parent) {}

bool NumericKeyFilter::isAllowedChar(QChar ch)
{
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-')
           || ch == QLatin1Char('.');
}

namespace {

// Longer than any number a box takes, blanks around it included.
constexpr qsizetype kLongestNumberText = 64;

QString clipboardText(QClipboard::Mode mode)
{
    const QClipboard* clip = QGuiApplication::clipboard();
    if (!clip)
        return QString();
    // A long copy of this program's (a report, a result table) is no
    // number: it is not written out to find that out.
    const auto* lazy = qobject_cast<const LazyClipboardText*>(clip->mimeData(mode));
    if (lazy && lazy->leastLength() > kLongestNumberText)
        return QString();
    return clip->text(mode).trimmed();
}

// Whether `text` goes into `edit` whole in place of `replaced` characters:
// a box cuts what passes its greatest length, and a number cut short is
// another number.
bool fitsWhole(const QLineEdit* edit, qsizetype replaced, const QString& text)
{
    return edit->text().size() - replaced + text.size() <= edit->maxLength();
}

// Whether a paste of `text` in place of `replaced` characters goes in.
bool takesAsPasted(const QLineEdit* edit, qsizetype replaced, const QString& text)
{
    return isPlainNumber(text) && fitsWhole(edit, replaced, text);
}

bool pasteFrom(QLineEdit* edit, QClipboard::Mode mode)
{
    if (!edit || edit->isReadOnly())
        return false;
    const QString text = clipboardText(mode);
    if (!takesAsPasted(edit, edit->selectedText().size(), text))
        return false;
    edit->insert(text);
    return true;
}

// Control characters (Backspace, Enter, Tab, Escape, Delete) are editing
// keys, not text.
bool isControl(QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7f; }

// The paste action of a line edit's standard menu. Not every Qt names its
// actions, so it is known by its label too: the text Qt builds it from
// (translated as Qt's own), or the paste keys it shows after a tab.
QAction* pasteAction(const QMenu* menu)
{
    const QString label = QCoreApplication::translate("QLineEdit", "&Paste");
    const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const auto actions = menu->actions();
    for (QAction* act : actions) {
        const QString text = act->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (act->objectName() == QLatin1String("edit-paste") || text.left(tab) == label
            || (tab >= 0 && !keys.isEmpty() && text.mid(tab + 1) == keys))
            return act;
    }
    return nullptr;
}

} // namespace

bool pasteNumber(QLineEdit* edit) { return pasteFrom(edit, QClipboard::Clipboard); }

bool NumericKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return false;

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            pasteFrom(edit, QClipboard::Clipboard);
            return true;
        }
        // Shortcuts (select all, copy, undo ...) pass; they insert nothing.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        for (const QChar ch : text) {
            if (!isControl(ch) && !isAllowedChar(ch))
                return true;
        }
        return false;
    }
    case QEvent::InputMethod: {
        // Text composed by an input method is filtered like typed text.
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString commit = im->commitString();
        if (commit.isEmpty())
            return false;
        QString kept;
        for (const QChar ch : commit) {
            if (isAllowedChar(ch))
                kept += ch;
        }
        if (kept != commit)
            im->setCommitString(kept, im->replacementStart(), im->replacementLength());
        return false;
    }
    case QEvent::ContextMenu: {
        // The standard menu, with its paste going through the check of a
        // typed paste: enabled when the clipboard offers text, a text that
        // is no number refused whole when it is chosen.
        auto* ctx = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = edit->createStandardContextMenu();
        if (QAction* act = pasteAction(menu)) {
            QObject::disconnect(act, &QAction::triggered, edit, nullptr);
            act->setEnabled(!edit->isReadOnly() && clipboardOffersText(QClipboard::Clipboard));
            QPointer<QLineEdit> target(edit);
            QObject::connect(act, &QAction::triggered, edit, [target] {
                if (target)
                    pasteFrom(target, QClipboard::Clipboard);
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(ctx->globalPos());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        // A drop goes in at the caret, beside what the box holds.
        if (!data || !isPlainNumber(data->text().trimmed()) || !fitsWhole(edit, 0, data->text())) {
            drop->ignore();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection buffer on X11.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::MiddleButton) {
            pasteFrom(edit, QClipboard::Selection);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

NumericKeyFilter* installNumericFilter(QLineEdit* edit)
{
    auto* filter = edit->findChild<NumericKeyFilter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new NumericKeyFilter(edit);
        edit->installEventFilter(filter);
    }
    return filter;
}

bool takesNumbersOnly(const QLineEdit* edit)
{
    if (const auto* number = qobject_cast<const NumericLineEdit*>(edit))
        return number->numericOnly();
    return edit->findChild<NumericKeyFilter*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool takesAsTypedOrPasted(const QLineEdit* edit, qsizetype replaced, const QString& text)
{
    if (text.isEmpty() || !takesNumbersOnly(edit))
        return true;
    if (text.size() == 1 && NumericKeyFilter::isAllowedChar(text[0]))
        return true;
    return takesAsPasted(edit, replaced, text);
}

namespace {

class SelectAllFilter : public QObject {
public:
    SelectAllFilter(QLineEdit* edit, SelectAllMode mode) : QObject(edit), m_mode(mode) {}
    void setMode(SelectAllMode mode) { m_mode = mode; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit)
            return false;
        if (event->type() == QEvent::FocusIn && m_mode == SelectAllMode::OnFocus) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                return false;
            if (reason == Qt::MouseFocusReason) {
                // The press that brought the focus places the caret after
                // this event; select once it has been handled.
                QPointer<QLineEdit> target(edit);
                QTimer::singleShot(0, edit, [target] {
                    if (target && target->hasFocus())
                        target->selectAll();
                });
            } else {
                edit->selectAll();
            }
        } else if (event->type() == QEvent::MouseButtonRelease && m_mode == SelectAllMode::OnClick) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                QPointer<QLineEdit> target(edit);
                QTimer::singleShot(0, edit, [target] {
                    if (target)
                        target->selectAll();
                });
            }
        }
        return false;
    }

private:
    SelectAllMode m_mode;
};

} // namespace

void installSelectAll(QLineEdit* edit, SelectAllMode mode)
{
    const auto helpers = edit->children();
    for (QObject* child : helpers) {
        if (auto* existing = dynamic_cast<SelectAllFilter*>(child)) {
            existing->setMode(mode);
            return;
        }
    }
    edit->installEventFilter(new SelectAllFilter(edit, mode));
}

NumericLineEdit::NumericLineEdit(QWidget* parent) : QLineEdit(parent)
{
    installNumericFilter(this);
}

void NumericLineEdit::setNumericOnly(bool on)
{
    NumericKeyFilter* filter = installNumericFilter(this);
    removeEventFilter(filter);
    if (on)
        installEventFilter(filter);
    m_numericOnly = on;
}
