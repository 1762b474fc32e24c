// The lunar calendar control: one Gregorian month, Sunday first, with the
// lunar day, solar term or festival under each day; the lunar date of the
// selected day in the title band, year and month spin boxes over their
// drop-down lists, and the zodiac animal of the selected day's lunar year.
//
// Everything is drawn into back buffers (the control's and each spin box's);
// each painter repaints its whole area from the current properties, then
// asks for an update. Colours are OLE colours: 0x00BBGGRR, or with the top
// bit set a system colour index (0x80000005 the window background).
#pragma once

#include "calendar/core/calendarlayout.h"
#include "calendar/core/lunar.h"

#include <QDate>
#include <QImage>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <array>

class QAccessibleInterface;
class QComboBox;
class QLabel;

// A spin box of the control (`Picture1`, `Picture2`): three buttons drawn
// into its own back buffer; presses and releases go to the control.
class CalendarSpinBox : public QWidget {
    Q_OBJECT
public:
    explicit CalendarSpinBox(QWidget* parent);
    QImage& surface() { return surface_; }
    const QImage& surface() const { return surface_; }

signals:
    void pressed(int x, int y);
    void released();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage surface_;
};

// The calendar's current day as a part of its own (`CalendarDay`): reached
// with Tab, heard by its date, weekday and lunar date (with the solar term
// or festival the day shows), laid over the day's cell. The arrows move the
// day as a click on another day does: Left and Right a day, Up and Down a
// week, PageUp and PageDown a month; the year and month lists follow. It
// takes no mouse events: a click on a day goes to the calendar beneath. A
// reader meets it as the list of the month's days with the current day's
// item focused (cncalendarday.cpp).
class CalendarDay : public QWidget {
    Q_OBJECT
public:
    explicit CalendarDay(QWidget* parent);
    // Tells a reader the current day has the focus, once it has changed.
    void tellCurrentDay();

signals:
    // A step of `days` days, or of `months` months, asked for by a key.
    void stepAsked(int days, int months);

protected:
    void paintEvent(QPaintEvent*) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool keysInUse_ = false;
    QDate told_;  // the day a reader was last told of
};

// The accessibility factory of the current day, installed with every other at the
// program's start (shell/readerinterfaces.h).
QAccessibleInterface* calendarDayInterface(const QString& className, QObject* object);

class CnCalendar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint BottomBackColor READ BottomBackColor WRITE setBottomBackColor NOTIFY BottomBackColorChanged)
    Q_PROPERTY(uint DateBackColor READ DateBackColor WRITE setDateBackColor NOTIFY DateBackColorChanged)
    Q_PROPERTY(uint GridLinesColor READ GridLinesColor WRITE setGridLinesColor NOTIFY GridLinesColorChanged)
    Q_PROPERTY(uint SelectColor READ SelectColor WRITE setSelectColor NOTIFY SelectColorChanged)
    Q_PROPERTY(bool ShowVerticalGrid READ ShowVerticalGrid WRITE setShowVerticalGrid NOTIFY ShowVerticalGridChanged)
    Q_PROPERTY(bool ShowHorizontalGrid READ ShowHorizontalGrid WRITE setShowHorizontalGrid NOTIFY
                   ShowHorizontalGridChanged)
    Q_PROPERTY(uint TitleBackColor READ TitleBackColor WRITE setTitleBackColor NOTIFY TitleBackColorChanged)
    Q_PROPERTY(uint WeekBackColor READ WeekBackColor WRITE setWeekBackColor NOTIFY WeekBackColorChanged)
    Q_PROPERTY(QDate Value READ Value WRITE setValue NOTIFY ValueChanged)
    Q_PROPERTY(int Big READ Big WRITE setBig NOTIFY BigChanged)

public:
    static constexpr uint kDefaultBottomBackColor = 0xC0C0C0;
    static constexpr uint kDefaultDateBackColor = 0x80000005;
    static constexpr uint kDefaultGridLinesColor = 0x800000;
    static constexpr uint kDefaultSelectColor = 0xFFC0C0;
    static constexpr uint kDefaultTitleBackColor = 0xC0C0C0;
    static constexpr uint kDefaultWeekBackColor = 0xFFFFC0;

    // The step that Timer1 repeats while a spin-box arrow is held.
    enum class StepMode { None, YearBack, YearOn, MonthBack, MonthOn };

    explicit CnCalendar(QWidget* parent = nullptr);

    uint BottomBackColor() const { return bottomBackColor_; }
    uint DateBackColor() const { return dateBackColor_; }
    uint GridLinesColor() const { return gridLinesColor_; }
    uint SelectColor() const { return selectColor_; }
    bool ShowVerticalGrid() const { return showVerticalGrid_; }
    bool ShowHorizontalGrid() const { return showHorizontalGrid_; }
    uint TitleBackColor() const { return titleBackColor_; }
    uint WeekBackColor() const { return weekBackColor_; }
    QDate Value() const { return value_; }
    int Big() const { return big_; }

    void setBottomBackColor(uint c);
    void setDateBackColor(uint c);
    void setGridLinesColor(uint c);
    void setSelectColor(uint c);
    void setShowVerticalGrid(bool on);
    void setShowHorizontalGrid(bool on);
    void setTitleBackColor(uint c);
    void setWeekBackColor(uint c);
    void setValue(const QDate& d);
    void setBig(int big);

    // Persistence: every property to its default (today for Value); read
    // from a bag (each name with its default); the bag of the values that
    // differ from their defaults.
    void InitProperties();
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    // Date texts for `theDate` (the control's Value outside 1901..2100).
    QString GetChineseDate(const QDate& theDate) const;
    QString GetChineseYear(const QDate& theDate) const;
    QString GetChineseMonth(const QDate& theDate) const;
    QString GetChineseDay(const QDate& theDate) const;
    QString GetChineseAnimal(const QDate& theDate) const;
    QString GetConstellation(const QDate& theDate) const;
    // What a screen reader says for day `d` (the name of its item in the
    // day part): "2024年5月15日 星期三 农历甲辰年四月初八", with the solar term
    // or festival its cell shows after it.
    static QString spokenDay(const QDate& d);
    // The focusable part standing for the current day.
    CalendarDay* dayPart() const { return day_; }

    // An OLE colour as a colour of this control's palette.
    QColor translateColor(uint ole) const;

    // What the tests and the host look at.
    const QImage& backBuffer() const { return buffer_; }
    int selectedCell() const { return selectedCell_; }
    const MonthGrid& monthGrid() const { return grid_; }
    StepMode stepMode() const { return stepMode_; }
    QTimer* Timer1() { return &timer1_; }

    // One auto-repeat step (the tick of `Timer1`).
    void Timer1_Timer();

signals:
    void clicked();
    void BottomBackColorChanged(uint);
    void DateBackColorChanged(uint);
    void GridLinesColorChanged(uint);
    void SelectColorChanged(uint);
    void ShowVerticalGridChanged(bool);
    void ShowHorizontalGridChanged(bool);
    void TitleBackColorChanged(uint);
    void WeekBackColorChanged(uint);
    void ValueChanged(const QDate&);
    void BigChanged(int);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Combo1_Click();
    void Combo2_Click();
    void chooseDate(int year, int month, bool showMonth);
    void spinPressed(CalendarSpinBox* box, int x, int y);
    void spinReleased(CalendarSpinBox* box);
    void updateZodiac();
    // Moves the current day by `days` days or `months` months (the day of
    // the month kept, or the month's last), within 1901..2100, as a click
    // on that day would; the lists follow.
    void stepDay(int days, int months);
    // Lays the day part over the current day's cell and names it.
    void placeDayPart();
    void layoutChildren();
    void drawFrame();

    void DrawTitleBar();
    void DrawWeekHeader();
    void DrawMonthDays();
    void DrawBottomBar();
    // Runs `setters` with the four areas' drawing held, then draws each area
    // once: setting every property in turn would redraw the month each time.
    template <typename Setters> void withDrawingHeld(Setters setters);
    bool holdsDrawing();
    void DrawHeaderButtons(CalendarSpinBox* box);
    void DrawButtonPressed(CalendarSpinBox* box, callayout::SpinButton button);
    void drawText(QPainter& p, int x, int y, const QString& text, int chars, const QColor& color);
    // Selects `index` in `combo`; true when the selection changed.
    static bool selectIndex(QComboBox* combo, int index);
    int sw() const { return width(); }

    uint bottomBackColor_ = 0, dateBackColor_ = 0, gridLinesColor_ = 0, selectColor_ = 0;
    bool showVerticalGrid_ = false, showHorizontalGrid_ = false;
    uint titleBackColor_ = 0, weekBackColor_ = 0;
    QDate value_;
    int big_ = 0;

    StepMode stepMode_ = StepMode::None;
    bool clickPending_ = false;
    int selectedCell_ = 0;
    bool drawingHeld_ = false, drawingPending_ = false;
    MonthGrid grid_{};
    QImage buffer_;
    QFont textFont_;

    CalendarSpinBox* picture1_ = nullptr;
    CalendarSpinBox* picture2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QTimer timer1_;
    std::array<QLabel*, 12> image1_{};
    CalendarDay* day_ = nullptr;
};

// The twelve 48 x 48 zodiac pictures, rat first.
QPixmap zodiacPicture(int index);
