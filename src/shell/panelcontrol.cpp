/*
 * Draws and runs the headers of the collapsible group panel and lays out its groups. addGroup
 * checks a new group, makes its PanelGroupHeader and wires the header's click to setGroupOpen.
 * setGroupOpen stores the state, repaints the header through setOpenLook, calls relayout and emits
 * groupToggled. relayout gives every header the same fixed height and splits the height left over
 * among the open pages, so it runs again on resize, on a font change and after each open or close.
 * PanelHeaderAccessible reads the header's open look for screen readers, and panelHeaderInterface
 * is the factory that hands it out.
 */
#include "shell/panelcontrol.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

// A group header as a reader meets it: a check box, checked while open.
class PanelHeaderAccessible : public QAccessibleWidget {
public:
    explicit PanelHeaderAccessible(PanelGroupHeader* header)
        : QAccessibleWidget(header, QAccessible::CheckBox)
    {
    }
    // A name given to the widget wins; only when it has none does the reader hear the header's
    // caption.
    QString text(QAccessible::Text t) const override
    {
        const QString given = QAccessibleWidget::text(t);
        return t == QAccessible::Name && given.isEmpty() ? header()->text() : given;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // Checked follows the header's look, which setGroupOpen keeps in step with the group's
        // open flag through setOpenLook.
        s.checked = header()->isOpenLook();
        return s;
    }
    QStringList actionNames() const override
    {
        // Toggle and press are listed ahead of the base widget's own actions, so a reader offers
        // them first.
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Both go through click(), so the clicked connection made in addGroup opens or closes the
        // group just as a mouse click does.
        if (action == toggleAction() || action == pressAction())
            header()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    PanelGroupHeader* header() const { return static_cast<PanelGroupHeader*>(widget()); }
};

} // namespace

// Any object that is not a group header gets nullptr, so Qt goes on to ask the other installed
// factories.
QAccessibleInterface* panelHeaderInterface(const QString&, QObject* object)
{
    if (auto* header = qobject_cast<PanelGroupHeader*>(object))
        return new PanelHeaderAccessible(header);
    return nullptr;
}

PanelGroupHeader::PanelGroupHeader(const QPixmap& icon, const QString& caption, int iconSize,
                                   QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_iconBox(iconSize)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets both Tab and a click give the header focus, which the key handling below
    // relies on.
    setFocusPolicy(Qt::StrongFocus);
}

void PanelGroupHeader::keyPressEvent(QKeyEvent* e)
{
    // Keys held with Control, Alt or Meta go to the base class, so such shortcuts are not taken as
    // moves between headers.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QAbstractButton::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        // To the previous or next header, not past the first or the last.
        const bool forward = e->key() == Qt::Key_Down || e->key() == Qt::Key_Right;
        // The headers are the parent's direct PanelGroupHeader children in child order, which is
        // the order addGroup created them in.
        const auto headers = parentWidget()->findChildren<PanelGroupHeader*>(Qt::FindDirectChildrenOnly);
        const qsizetype at = headers.indexOf(this) + (forward ? 1 : -1);
        if (at >= 0 && at < headers.size())
            headers[at]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    default:
        QAbstractButton::keyPressEvent(e);  // Space clicks
    }
}

void PanelGroupHeader::setOpenLook(bool open)
{
    // A call with the state already shown still repaints but sends readers nothing.
    const bool changed = m_open != open;
    m_open = open;
    update();
    if (changed && QAccessible::isActive()) {
        // In a state-change event the state marks which flags changed, not their new values:
        // checked=true says the checked flag flipped, and the reader then asks state() for the new
        // value.
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent event(this, checked);
        QAccessible::updateAccessibility(&event);
    }
}

void PanelGroupHeader::setIconBox(int size)
{
    m_iconBox = size;
    updateGeometry();
    update();
}

// The width leaves room for the 10 pixel gap between the icon box and the text and the 16 pixels
// kept for the mark at the right. The height uses the formula of headerHeight(), so icon 24 gives
// at least 30.
QSize PanelGroupHeader::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(m_iconBox + fm.horizontalAdvance(text()) + 30,
                 std::max(m_iconBox + 6, fm.height() + 8));
}

void PanelGroupHeader::enterEvent(QEnterEvent* e)
{
    // m_hot only changes the top colour of the gradient in paintEvent.
    m_hot = true;
    update();
    QAbstractButton::enterEvent(e);
}

void PanelGroupHeader::leaveEvent(QEvent* e)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void PanelGroupHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    QLinearGradient g(0, 0, 0, r.height());
    // Hover lightens the top, an open group deepens the bottom, and a pressed button darkens the
    // bottom one step further.
    const QColor top = m_hot ? QColor(236, 242, 255) : QColor(224, 232, 250);
    const QColor bottom = m_open ? QColor(168, 188, 236) : QColor(190, 204, 240);
    g.setColorAt(0, top);
    g.setColorAt(1, isDown() ? bottom.darker(110) : bottom);
    p.fillRect(r, g);
    p.setPen(QColor(120, 140, 200));
    p.drawLine(r.bottomLeft(), r.bottomRight());

    const int y = (r.height() - m_iconBox) / 2;
    if (!m_icon.isNull()) {
        const QRect box(4, y, m_iconBox, m_iconBox);
        // The icon is scaled into its square box keeping its proportions, then centred: a 32×16
        // picture in a 24 box becomes 24×12, drawn 6 pixels down.
        const QSize s = m_icon.size().scaled(box.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(box.topLeft() + QPoint((box.width() - s.width()) / 2,
                                                  (box.height() - s.height()) / 2),
                           s),
                     m_icon);
    }
    const int textLeft = m_iconBox + 10;
    // Text runs from 10 pixels past the icon box to 16 pixels before the right edge, where the
    // mark sits. A caption too long for that is cut with an ellipsis, and the width stays at 0 or
    // more on a very narrow header.
    const QRect textRect(textLeft, 0, std::max(0, r.width() - textLeft - 16), r.height());
    p.setPen(QColor(20, 40, 110));
    p.setFont(font());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));

    // Open/closed mark: a chevron pointing down when closed, up when open.
    const double cx = r.width() - 9, cy = r.height() / 2.0;
    QPolygonF chevron = m_open ? QPolygonF({{cx - 3.5, cy + 2}, {cx, cy - 2}, {cx + 3.5, cy + 2}})
                               : QPolygonF({{cx - 3.5, cy - 2}, {cx, cy + 2}, {cx + 3.5, cy - 2}});
    p.setPen(QPen(QColor(40, 60, 130), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(chevron);

    if (hasFocus()) {
        // Antialiasing is turned off so the dotted focus frame lands on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(20, 40, 110), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

PanelControl::PanelControl(QWidget* parent) : QWidget(parent) {}

void PanelControl::setGroupIconSize(int size)
{
    // A negative size becomes 0, and every header and the layout follow the new size at once.
    m_iconSize = std::max(0, size);
    for (auto& g : m_groups)
        g.header->setIconBox(m_iconSize);
    relayout();
}

const PanelGroup* PanelControl::addGroup(const QString& key, const QPixmap& icon,
                                         const QString& caption, int number, QWidget* page,
                                         bool open, PanelError* error)
{
    // Fills error, when one is given, with the text and the panel's objectName, or PanelControl
    // when it has none. Every check runs before anything is changed, so a failed call leaves the
    // panel as it was.
    auto fail = [&](const QString& text) -> const PanelGroup* {
        if (error)
            *error = {text, objectName().isEmpty() ? QStringLiteral("PanelControl") : objectName()};
        return nullptr;
    };
    if (!page)
        return fail(QStringLiteral("分组页面不存在"));
    if (number < 1)
        return fail(QStringLiteral("分组编号无效：%1").arg(number));
    for (const auto& g : m_groups) {
        if (g.number == number)
            return fail(QStringLiteral("分组编号重复：%1").arg(number));
        if (g.page == page)
            return fail(QStringLiteral("分组页面已被使用"));
    }

    PanelGroup g;
    g.key = key;
    g.caption = caption;
    g.number = number;
    g.page = page;
    g.open = open;
    g.header = new PanelGroupHeader(icon, caption, m_iconSize, this);
    g.header->setOpenLook(open);
    g.header->setObjectName(QStringLiteral("PanelGroupHeader(%1)").arg(number));
    // Reparenting leaves the page hidden; relayout shows it again if its group is open.
    page->setParent(this);
    const int index = int(m_groups.size());
    // The lambda keeps the position the group takes here in m_groups, since groups are only
    // appended at the end.
    connect(g.header, &QAbstractButton::clicked, this,
            [this, index] { setGroupOpen(index, !isGroupOpen(index)); });
    m_groups.push_back(g);
    // A child made after the panel was shown stays hidden until it is shown, so the header is
    // shown here.
    g.header->show();
    relayout();
    // The tab chain is rebuilt so the new header and its page's controls come after the groups
    // already there.
    orderFocus();
    return &m_groups.back();
}

void PanelControl::orderFocus()
{
    QWidget* previous = nullptr;
    auto follow = [&previous](QWidget* w) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (const auto& g : m_groups) {
        follow(g.header);
        if (!g.page)
            continue;
        // Every control inside the page that accepts Tab focus is chained after its header. The
        // controls of a closed page are hidden, and Tab passes over them.
        const auto controls = g.page->findChildren<QWidget*>();
        for (QWidget* w : controls) {
            if (w->focusPolicy() & Qt::TabFocus)
                follow(w);
        }
    }
}

bool PanelControl::isGroupOpen(int index) const
{
    // An index out of range gives false rather than failing.
    return index >= 0 && index < groupCount() && m_groups[size_t(index)].open;
}

void PanelControl::setGroupOpen(int index, bool open)
{
    if (index < 0 || index >= groupCount())
        return;
    PanelGroup& g = m_groups[size_t(index)];
    // Setting the state a group already has causes no relayout and no groupToggled signal.
    if (g.open == open)
        return;
    g.open = open;
    g.header->setOpenLook(open);
    relayout();
    // The signal carries the group's number, not its position in the panel.
    emit groupToggled(g.number, open);
}

int PanelControl::headerHeight() const
{
    const QFontMetrics fm(font());
    // Uses the same formula as the header's sizeHint height: icon 24 and a font 16 pixels high
    // give max(30, 24) = 30.
    return std::max(m_iconSize + 6, fm.height() + 8);
}

void PanelControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    relayout();
}

void PanelControl::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The header height depends on the font, so the geometry has to be worked out again.
    if (e->type() == QEvent::FontChange)
        relayout();
}

void PanelControl::relayout()
{
    const int w = width();
    const int hh = headerHeight();
    int openCount = 0;
    for (const auto& g : m_groups)
        if (g.open && g.page)
            ++openCount;
    // Headers always get their full height, and the pages share only what is left, never a
    // negative amount.
    const int free = std::max(0, height() - hh * groupCount());
    // For example, a panel 401 high with three headers of 30 and two open pages: free is 311,
    // share is 155 and extra is 1, so the first open page is 156 high and the second 155.
    int share = openCount ? free / openCount : 0;
    int extra = openCount ? free - share * openCount : 0;

    int y = 0;
    for (auto& g : m_groups) {
        g.header->setGeometry(0, y, w, hh);
        y += hh;
        // A group whose page has been deleted (the QPointer is then null) keeps its header but
        // takes no height.
        if (!g.page)
            continue;
        if (g.open) {
            int ph = share;
            if (extra > 0) { // the first open page takes the odd pixels
                ph += extra;
                extra = 0;
            }
            g.page->setGeometry(0, y, w, ph);
            g.page->show();
            y += ph;
        } else {
            g.page->hide();
        }
    }
}
