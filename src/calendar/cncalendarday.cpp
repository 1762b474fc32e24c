// The calendar's current day as a part a screen reader's user reaches and
// moves with the keys: what it is called, where it lies and what a reader is
// told of it (see CalendarDay in cncalendar.h).
//
// A reader says a focused object again only when the focus goes to another
// object (and Qt 6.4's bridge on Linux passes a changed name on in a form
// Orca cannot say), so the part is told to a reader as a list of the days of
// the month shown, named by the month, with one item per day: each move of
// the day moves the reader's focus to that day's item, which it says with
// its place in the month.
#include "calendar/cncalendar.h"

#include "calendar/core/calendarlayout.h"
#include "calendar/core/lunar.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

using namespace callayout;

namespace {

const CnCalendar* calendarOf(const QWidget* day) { return qobject_cast<const CnCalendar*>(day->parentWidget()); }

QDate shownDate(const QWidget* day)
{
    const CnCalendar* cal = calendarOf(day);
    return cal ? cal->Value() : QDate();
}

// One day of the month shown, as an item of the list.
class DayItemAccessible : public QAccessibleInterface {
public:
    DayItemAccessible(CalendarDay* list, const QDate& date) : m_list(list), m_date(date) {}
    bool isValid() const override { return !m_list.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? CnCalendar::spokenDay(m_date) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_list)
            return s;
        const QDate shown = shownDate(m_list);
        s.invisible = !inMonthOf(shown);
        s.focusable = true;
        s.selectable = true;
        s.selected = m_date == shown;
        s.focused = s.selected && m_list->hasFocus();
        return s;
    }
    QRect rect() const override
    {
        const CnCalendar* cal = m_list ? calendarOf(m_list) : nullptr;
        if (!cal || !inMonthOf(cal->Value()))
            return QRect();
        const MonthGrid& grid = cal->monthGrid();
        const int w = cellWidth(cal->width());
        for (int i = 0; i < int(grid.size()); ++i)
            if (grid[size_t(i)] == m_date.day())
                return QRect(cal->mapToGlobal(QPoint((i % 7) * w + 2, kRowHeight * (i / 7) + kGridTop)),
                             QSize(w - 1, kRowHeight - 1));
        return QRect();
    }

    const QDate& date() const { return m_date; }
    bool inMonthOf(const QDate& d) const
    {
        return d.isValid() && d.year() == m_date.year() && d.month() == m_date.month();
    }

private:
    QPointer<CalendarDay> m_list;
    QDate m_date;
};

// The part itself: a list named by the month shown, of its days.
class DayListAccessible : public QAccessibleWidget {
public:
    explicit DayListAccessible(CalendarDay* day) : QAccessibleWidget(day, QAccessible::List) {}
    ~DayListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }
    QString text(QAccessible::Text t) const override
    {
        const QDate shown = shownDate(widget());
        if (t == QAccessible::Name && shown.isValid())
            return QStringLiteral("%1年%2月").arg(shown.year()).arg(shown.month());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override
    {
        const QDate shown = shownDate(widget());
        return shown.isValid() ? shown.daysInMonth() : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        const QDate shown = shownDate(widget());
        if (!shown.isValid() || index < 0 || index >= shown.daysInMonth())
            return nullptr;
        const QDate d(shown.year(), shown.month(), index + 1);
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(m_items.value(d)))
            return known;
        // The items of a month no longer shown go: a reader asks for the
        // days of the month it is in.
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (it.key().year() != d.year() || it.key().month() != d.month()) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = m_items.erase(it);
            } else {
                ++it;
            }
        }
        auto* item = new DayItemAccessible(static_cast<CalendarDay*>(widget()), d);
        m_items.insert(d, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key().year() == shownDate(widget()).year() &&
                               it.key().month() == shownDate(widget()).month()
                           ? it.key().day() - 1
                           : -1;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QDate shown = shownDate(widget());
        return widget()->hasFocus() && shown.isValid() ? child(shown.day() - 1) : nullptr;
    }

private:
    mutable QHash<QDate, QAccessible::Id> m_items;
};

} // namespace

QAccessibleInterface* calendarDayInterface(const QString&, QObject* object)
{
    if (auto* day = qobject_cast<CalendarDay*>(object))
        return new DayListAccessible(day);
    return nullptr;
}

CalendarDay::CalendarDay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalendarDay"));
    // A click on a day goes to the calendar beneath, as it always did.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
}

void CalendarDay::tellCurrentDay()
{
    const QDate shown = shownDate(this);
    if (!QAccessible::isActive() || !hasFocus() || !shown.isValid() || shown == told_)
        return;
    told_ = shown;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(shown.day() - 1);
    QAccessible::updateAccessibility(&event);
}

void CalendarDay::paintEvent(QPaintEvent*)
{
    // The mark of the focus, only while the keys are in use here: a window
    // opened with the mouse looks as it always did.
    if (!hasFocus() || !keysInUse_)
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void CalendarDay::focusInEvent(QFocusEvent* e)
{
    keysInUse_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(e);
    // The day's item, after Qt has told the reader of the part itself.
    told_ = QDate();
    QTimer::singleShot(0, this, &CalendarDay::tellCurrentDay);
}

void CalendarDay::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    int days = 0, months = 0;
    switch (e->key()) {
    case Qt::Key_Left: days = -1; break;
    case Qt::Key_Right: days = 1; break;
    case Qt::Key_Up: days = -7; break;
    case Qt::Key_Down: days = 7; break;
    case Qt::Key_PageUp: months = -1; break;
    case Qt::Key_PageDown: months = 1; break;
    default: QWidget::keyPressEvent(e); return;
    }
    keysInUse_ = true;
    update();
    emit stepAsked(days, months);
}

QString CnCalendar::spokenDay(const QDate& d)
{
    if (!d.isValid())
        return QString();
    static const char* const kWeekdays[] = {"星期日", "星期一", "星期二", "星期三",
                                            "星期四", "星期五", "星期六"};
    QStringList parts{QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day()),
                      QString::fromUtf8(kWeekdays[d.dayOfWeek() % 7])};
    const QString lunar = ::GetChineseDate(d, d);
    if (!lunar.isEmpty())
        parts << lunar;
    // The solar term or festival the cell shows in place of the lunar day.
    const DayText shown = dayCellText(d);
    if (shown.kind == DayTextKind::Term || shown.kind == DayTextKind::LunarFestival ||
        shown.kind == DayTextKind::SolarHoliday)
        parts << shown.text.trimmed();
    return parts.join(QLatin1Char(' '));
}

void CnCalendar::stepDay(int days, int months)
{
    if (!value_.isValid())
        return;
    const QDate to = months ? value_.addMonths(months) : value_.addDays(days);
    // The lists reach from 1901 to 2100: a step past them goes nowhere.
    if (!to.isValid() || to < QDate(1901, 1, 1) || to > QDate(2100, 12, 31) || to == value_)
        return;
    if (to.year() == value_.year() && to.month() == value_.month()) {
        // Within the month shown: as a click on that day's cell.
        value_ = to;
        DrawTitleBar();
        DrawMonthDays();
    } else {
        // Another month: as choosing it in the lists, then the day; drawn
        // (and told to a reader) once, at the new day.
        drawingHeld_ = true;
        setValue(to);
        drawingHeld_ = false;
        DrawMonthDays();
        DrawBottomBar();
        DrawTitleBar();
    }
    updateZodiac();
    emit clicked();
}

void CnCalendar::placeDayPart()
{
    if (!day_)
        return;
    const int w = cellWidth(sw());
    const int c = selectedCell_ % 7, r = selectedCell_ / 7;
    day_->setGeometry(c * w + 2, kRowHeight * r + kGridTop, w - 1, kRowHeight - 1);
    day_->update();
    day_->tellCurrentDay();
}
