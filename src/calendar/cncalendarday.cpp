// The calendar's current day as a part a screen reader's user reaches and
// moves with the keys: what it is called and where it lies (see CalendarDay
// in cncalendar.h).
#include "calendar/cncalendar.h"

#include "calendar/core/calendarlayout.h"
#include "calendar/core/lunar.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

using namespace callayout;

CalendarDay::CalendarDay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalendarDay"));
    // A click on a day goes to the calendar beneath, as it always did.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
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
    day_->setAccessibleName(spokenDay(value_));
    day_->update();
}
