#include "platform/clipboard.h"

#include "platform/uiservices.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QThread>

ClipboardTable::ClipboardTable(const QString& title) { line(title); }

ClipboardTable& ClipboardTable::row(const QStringList& cells)
{
    for (const QString& c : cells)
        m_text += c + QLatin1Char('\t');
    m_text += QLatin1Char('\r');
    return *this;
}

ClipboardTable& ClipboardTable::rows(const QList<QStringList>& cells)
{
    for (const QStringList& r : cells)
        row(r);
    return *this;
}

ClipboardTable& ClipboardTable::line(const QString& text)
{
    m_text += text + QLatin1Char('\r');
    return *this;
}

QString clipboardTableText(const QString& title, const QList<QStringList>& rows)
{
    return ClipboardTable(title).rows(rows).text();
}

QList<QStringList> tableCells(const QTableWidget* grid)
{
    QList<QStringList> out;
    if (!grid)
        return out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* it = grid->item(r, c);
            cells << (it ? it->text() : QString());
        }
        out << cells;
    }
    return out;
}

namespace {
bool g_clipboardRefuses = false;

// Puts `mime` on the clipboard (which owns it from then on); true when the
// clipboard holds it afterwards.
bool putMimeData(QMimeData* mime)
{
    QClipboard* cb = g_clipboardRefuses ? nullptr : QGuiApplication::clipboard();
    if (!cb) {
        delete mime;
        return false;
    }
    cb->setMimeData(mime);
    return cb->mimeData() == mime;
}
} // namespace

bool putOnClipboard(const QString& text)
{
    auto* mime = new QMimeData;
    mime->setText(text);
    return putMimeData(mime);
}

void setClipboardRefusesForTests(bool refuses) { g_clipboardRefuses = refuses; }

void tellTableCopied(QWidget* parent, bool taken, const QString& success)
{
    if (taken)
        showMessage(parent, QStringLiteral("好消息"), success, MsgIcon::Information);
    else
        showMessage(parent, QStringLiteral("出错啦！"), QStringLiteral("表格复制失败！"), MsgIcon::Exclamation);
}

void putOnClipboard(const QImage& image)
{
    if (QClipboard* cb = QGuiApplication::clipboard()) {
        cb->clear();
        cb->setImage(image);
    }
}

// ---------------------------------------------------------------- lazy copies

namespace {
const QString kPlain = QStringLiteral("text/plain");
const QString kHtml = QStringLiteral("text/html");

// While a line edit's context menu is built: the event loop level it is
// built at. Qt's standard menu enables its paste by reading the clipboard's
// whole text; a copy of ours answers it then with a stand-in of what it
// offers instead of writing the text out. A paste chosen from a menu that
// runs an event loop of its own (a spin box's) runs a level deeper and has
// the real text.
int g_menuLevel = -1;

int loopLevel() { return QThread::currentThread()->loopLevel(); }

bool menuBeingBuilt() { return g_menuLevel >= 0 && g_menuLevel == loopLevel(); }

class MenuBuildScope {
public:
    MenuBuildScope() : m_outer(g_menuLevel) { g_menuLevel = loopLevel(); }
    ~MenuBuildScope() { g_menuLevel = m_outer; }
    MenuBuildScope(const MenuBuildScope&) = delete;
    MenuBuildScope& operator=(const MenuBuildScope&) = delete;

private:
    int m_outer;
};

// Whether the context menu of `o` may be built around a line edit: the
// edit itself, or a widget holding one as its own child: a spin box (whose
// arrows take the click, and which builds its edit's menu in its own
// handler, so that the edit never sees the event), an editable combo box.
// Told by the edit, not by the class, so no such control is left out; for a
// widget that holds an edit and builds no menu the scope changes nothing.
bool menuAroundLineEdit(QObject* o)
{
    if (qobject_cast<QLineEdit*>(o))
        return true;
    const auto* w = qobject_cast<QWidget*>(o);
    return w && w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// Every context menu built around a line edit, however it is made (the
// edit's own standard menu, a number box's, a spin box's whether its edit
// or the box itself has the event), is made inside the scope: the event is
// delivered once more from here, parents included, and not again
// afterwards.
class MenuEventFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu || menuBeingBuilt() || !menuAroundLineEdit(watched))
            return false;
        MenuBuildScope scope;
        QCoreApplication::sendEvent(watched, event);
        event->accept();
        return true;
    }
};

// Installed with the first copy of ours: before it there is none a menu
// could read.
void installMenuEventFilter()
{
    static QPointer<MenuEventFilter> filter;
    if (filter || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    filter = new MenuEventFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}
} // namespace

LazyClipboardText::LazyClipboardText(std::shared_ptr<const Writer> plain, std::shared_ptr<const Writer> html)
    : m_plain(std::move(plain)), m_html(std::move(html))
{
    installMenuEventFilter();
}

QStringList LazyClipboardText::formats() const
{
    QStringList out = QMimeData::formats();
    if (m_html)
        out.prepend(kHtml);
    if (m_plain)
        out.prepend(kPlain);
    return out;
}

bool LazyClipboardText::hasFormat(const QString& mimeType) const
{
    if ((mimeType == kPlain && m_plain) || (mimeType == kHtml && m_html))
        return true;
    return QMimeData::hasFormat(mimeType);
}

QVariant LazyClipboardText::retrieveData(const QString& mimeType, QMetaType type) const
{
    const Writer* w = mimeType == kPlain ? m_plain.get() : mimeType == kHtml ? m_html.get() : nullptr;
    if (!w)
        return QMimeData::retrieveData(mimeType, type);
    if (menuBeingBuilt()) {
        // A menu asks only whether there is text: a character stands for it.
        const bool some = w->leastLength() > 0;
        if (type.id() == QMetaType::QString)
            return some ? QStringLiteral(" ") : QString();
        return some ? QByteArray(" ") : QByteArray();
    }
    ++m_written;
    // A paste in this program takes a QString: written as one, not as
    // UTF-8 converted afterwards (which would hold both at once).
    if (type.id() == QMetaType::QString) {
        QString text;
        w->write(text);
        return text;
    }
    QByteArray utf8;
    w->write(utf8);
    return utf8;
}

void appendUtf8(QByteArray& utf8, QStringView text)
{
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && u[i] < 0x80)
        ++i;
    if (i == n) {
        const qsizetype at = utf8.size();
        utf8.resize(at + n);
        char* out = utf8.data() + at;
        for (qsizetype k = 0; k < n; ++k)
            out[k] = char(u[k]);
        return;
    }
    utf8 += text.toUtf8();
}

bool putOnClipboardLazily(std::shared_ptr<const LazyClipboardText::Writer> plain)
{
    return putMimeData(new LazyClipboardText(std::move(plain)));
}

bool clipboardOffersText(QClipboard::Mode mode)
{
    const QClipboard* cb = QGuiApplication::clipboard();
    const QMimeData* data = cb ? cb->mimeData(mode) : nullptr;
    if (const auto* lazy = qobject_cast<const LazyClipboardText*>(data))
        return lazy->leastLength() > 0;
    return data && data->hasText();
}
