// The calendar control's answers to the user: presses on the day grid and the
// spin boxes, the year and month lists, and the auto-repeat steps of Timer1.
#include "calendar/cncalendar.h"

#include "calendar/core/calendarlayout.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

using namespace callayout;

void CalendarSpinBox::mousePressEvent(QMouseEvent* e)
{
    emit pressed(int(e->position().x()), int(e->position().y()));
}

void CalendarSpinBox::mouseReleaseEvent(QMouseEvent*)
{
    emit released();
}// ---------------------------------------------------------------- lists and steps

void CnCalendar::Combo1_Click()
{
    if (combo1_->currentIndex() < 0)
        return;
    const int month = value_.isValid() ? value_.month() : label2_->text().toInt();
    chooseDate(1901 + combo1_->currentIndex(), month, false);
}

void CnCalendar::Combo2_Click()
{
    if (combo2_->currentIndex() < 0)
        return;
    const int year = value_.isValid() ? value_.year() : label1_->text().toInt();
    chooseDate(year, combo2_->currentIndex() + 1, true);
}

void CnCalendar::chooseDate(int year, int month, bool showMonth)
{
    const int day = value_.isValid() ? value_.day() : 1;
    const QDate d(year, month, ClampDay(year, month, day).toInt());
    if (!d.isValid())
        return;
    value_ = d;
    label1_->setText(QString::number(year));
    if (showMonth)
        label2_->setText(QString::number(month));
    DrawTitleBar();
    DrawMonthDays();
    DrawBottomBar();
    updateZodiac();
}

void CnCalendar::spinPressed(CalendarSpinBox* box, int x, int y)
{
    const SpinButton b = hitSpinButton(x, y);
    if (b == SpinButton::Left || b == SpinButton::Right) {
        DrawButtonPressed(box, b);
        box->update();
        const bool back = b == SpinButton::Left;
        if (box == picture1_)
            stepMode_ = back ? StepMode::YearBack : StepMode::YearOn;
        else
            stepMode_ = back ? StepMode::MonthBack : StepMode::MonthOn;
        timer1_.start();
    } else if (b == SpinButton::DropDown) {
        (box == picture1_ ? combo1_ : combo2_)->showPopup();
    }
}

void CnCalendar::spinReleased(CalendarSpinBox* box)
{
    timer1_.stop();
    stepMode_ = StepMode::None;
    DrawHeaderButtons(box);
    box->update();
}

void CnCalendar::Timer1_Timer()
{
    if (stepMode_ == StepMode::None)
        return;
    int y = label1_->text().toInt();
    int m = label2_->text().toInt();
    if (m < 1 || m > 12)
        m = 1;
    bool stop = false;
    switch (stepMode_) {
    case StepMode::YearBack: --y; break;
    case StepMode::YearOn: ++y; break;
    case StepMode::MonthBack:
        if (--m < 1) {
            m = 12;
            --y;
        }
        break;
    case StepMode::MonthOn:
        if (++m > 12) {
            m = 1;
            ++y;
        }
        break;
    case StepMode::None: return;
    }
    // Steps stay within January 1901 .. December 2100; a year outside that
    // (shown after a Value outside the lists) goes to the nearer end.
    const bool monthStep = stepMode_ == StepMode::MonthBack || stepMode_ == StepMode::MonthOn;
    if (y < 1901) {
        y = 1901;
        if (monthStep)
            m = 1;
        stop = true;
    } else if (y > 2100) {
        y = 2100;
        if (monthStep)
            m = 12;
        stop = true;
    }
    if ((stepMode_ == StepMode::MonthBack && y == 1901 && m == 1) ||
        (stepMode_ == StepMode::MonthOn && y == 2100 && m == 12))
        stop = true;
    if (stop)
        timer1_.stop();

    label1_->setText(QString::number(y));
    label2_->setText(QString::number(m));
    const bool yearChanged = selectIndex(combo1_, y - 1901);
    const bool monthChanged = selectIndex(combo2_, m - 1);
    const int day = value_.isValid() ? value_.day() : 1;
    value_ = QDate(y, m, ClampDay(y, m, day).toInt());
    if (yearChanged)
        Combo1_Click();
    if (monthChanged)
        Combo2_Click();
    if (!yearChanged && !monthChanged) {
        DrawTitleBar();
        DrawMonthDays();
        DrawBottomBar();
        updateZodiac();
    }
}

void CnCalendar::updateZodiac()
{
    for (QLabel* img : image1_)
        img->hide();
    const QString animal = ::GetChineseAnimal(value_, value_);
    for (QLabel* img : image1_)
        if (!animal.isEmpty() && img->property("animal").toString() == animal)
            img->show();
}

// ---------------------------------------------------------------- mouse

void CnCalendar::mousePressEvent(QMouseEvent* e)
{
    const int cell = hitCell(sw(), int(e->position().x()), int(e->position().y()));
    if (cell >= 0 && grid_[size_t(cell)] != 0 && value_.isValid()) {
        const QDate picked(value_.year(), value_.month(), grid_[size_t(cell)]);
        if (picked.isValid()) {
            selectedCell_ = cell;
            value_ = picked;
            DrawTitleBar();
            DrawMonthDays();
            clickPending_ = true;
        }
    }
    updateZodiac();
}

void CnCalendar::mouseReleaseEvent(QMouseEvent* e)
{
    if (clickPending_ && rect().contains(e->position().toPoint())) {
        clickPending_ = false;
        emit clicked();
    }
}

bool CnCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == label1_) {
            combo1_->showPopup();
            return true;
        }
        if (watched == label2_ || watched == label3_) {
            combo2_->showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
