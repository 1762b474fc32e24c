// The calendar control: its children, properties and their persistence, and
// the date texts. Its drawing is in cncalendarpaint.cpp, its answers to the
// mouse, the lists and the step timer in cncalendarinput.cpp.
#include "calendar/cncalendar.h"

#include "calendar/cncalendarparts.h"
#include "calendar/core/calendarlayout.h"
#include "platform/core/clock.h"

#include <QComboBox>
#include <QLabel>

using namespace callayout;
using namespace cncal;

namespace cncal {

// The twelve zodiac animal names as a function-local static, built on the first call and shared by
// reference afterwards. Index k here and index k of zodiacPicture() name the same animal, which
// the constructor relies on when it tags each picture.
const QStringList& animalTexts()
{
    static const QStringList t = {QStringLiteral("鼠"), QStringLiteral("牛"), QStringLiteral("虎"),
                                  QStringLiteral("兔"), QStringLiteral("龙"), QStringLiteral("蛇"),
                                  QStringLiteral("马"), QStringLiteral("羊"), QStringLiteral("猴"),
                                  QStringLiteral("鸡"), QStringLiteral("狗"), QStringLiteral("猪")};
    return t;
}

// The base font keeps its other attributes while the CJK families are tried in the listed order.
// The size is set in pixels so the text fits the fixed cell layout whatever the screen's DPI.
QFont cjkFont(const QFont& base, int pixels)
{
    QFont f(base);
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")});
    f.setPixelSize(pixels);
    return f;
}

} // namespace cncal

// ---------------------------------------------------------------- control

CnCalendar::CnCalendar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CnCalendar1"));
    textFont_ = cjkFont(font(), 12);
    resize(kBaseWidth, kHeight);
    // The back buffer starts white and at the base size, so a paint before the first drawing shows
    // white rather than an uninitialised image.
    buffer_ = QImage(kBaseWidth, kHeight, QImage::Format_RGB32);
    buffer_.fill(Qt::white);

    // The current day first in the Tab order, then the year and month lists.
    day_ = new CalendarDay(this);
    // Arrow and page keys on the day part arrive here as a step of days or months.
    connect(day_, &CalendarDay::stepAsked, this, &CnCalendar::stepDay);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    picture1_ = new CalendarSpinBox(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture2_ = new CalendarSpinBox(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));

    const QFont small = cjkFont(font(), 10);
    // The labels are children of the spin boxes, so left and top are relative to the spin box. The
    // filter routes their events to this control's eventFilter.
    auto makeLabel = [&](QWidget* parent, const char* name, int left, int width) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(small);
        l->setGeometry(left, 4, width, 13);
        l->installEventFilter(this);
        return l;
    };
    label1_ = makeLabel(picture1_, "Label1", 14, 24);
    label2_ = makeLabel(picture2_, "Label2", 14, 12);
    label3_ = makeLabel(picture2_, "Label3", 26, 12);
    label3_->setText(QStringLiteral("月"));

    // Item i is month i + 1 ("01月".."12月"), so setValue selects month - 1.
    for (int i = 0; i < 12; ++i)
        combo2_->addItem(QStringLiteral("%1月").arg(i + 1, 2, 10, QLatin1Char('0')));
    // Item i is year 1901 + i, so 200 items reach 2100. For example, 2024 is index 123, which is
    // why setValue accepts only 1901..2100.
    for (int i = 0; i < 200; ++i)
        combo1_->addItem(QStringLiteral("%1年").arg(1901 + i, 4, 10, QLatin1Char('0')));
    // No entry is chosen until the date is set.
    combo1_->setCurrentIndex(-1);
    combo2_->setCurrentIndex(-1);
    // activated fires only on a user's choice. Programmatic changes go through selectIndex, which
    // also blocks signals and calls the click handler itself.
    connect(combo1_, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(combo2_, &QComboBox::activated, this, [this] { Combo2_Click(); });

    timer1_.setObjectName(QStringLiteral("Timer1"));
    // The auto-repeat tick while a spin-box arrow is held: ten steps a second.
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &CnCalendar::Timer1_Timer);
    connect(picture1_, &CalendarSpinBox::pressed, this, [this](int x, int y) { spinPressed(picture1_, x, y); });
    connect(picture2_, &CalendarSpinBox::pressed, this, [this](int x, int y) { spinPressed(picture2_, x, y); });
    connect(picture1_, &CalendarSpinBox::released, this, [this] { spinReleased(picture1_); });
    connect(picture2_, &CalendarSpinBox::released, this, [this] { spinReleased(picture2_); });

    for (int k = 0; k < 12; ++k) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image1(%1)").arg(k));
        // All twelve pictures lie at the same 48 x 48 spot.
        img->setGeometry(240, 185, 48, 48);
        img->setPixmap(zodiacPicture(k));
        img->setProperty("animal", animalTexts().at(k));
        image1_[size_t(k)] = img;
    }

    // Siblings created later stack above earlier ones, so the day part, created first, must be
    // raised above the pictures.
    day_->raise();  // its focus mark over the zodiac picture
    layoutChildren();
    drawFrame();
    DrawHeaderButtons(picture1_);
    DrawHeaderButtons(picture2_);
    // The labels show today before any property is set; InitProperties then sets Value to today as
    // well.
    const QDate today = clockNow().date();
    label1_->setText(QString::number(today.year()));
    label2_->setText(QString::number(today.month()));

    // A control placed anew takes the defaults; a host with stored values
    // passes them to ReadProperties() next.
    InitProperties();
}

void CnCalendar::layoutChildren()
{
    // Both lists are anchored to the right edge. With a width of 300, Combo1 spans 162..226 and
    // Combo2 230..294, leaving a 4 px gap.
    combo1_->setGeometry(sw() - 138, 3, 64, 20);
    combo2_->setGeometry(sw() - 70, 3, 64, 20);
    picture1_->move(combo1_->x(), 3);
    picture2_->move(combo2_->x(), 3);
    // The spin boxes lie over their lists: only the drop-down part is seen.
    picture1_->raise();
    picture2_->raise();
}

// ---------------------------------------------------------------- properties

void CnCalendar::setBottomBackColor(uint c)
{
    // Each setter stores the value, notifies even if it is unchanged, and redraws only the area
    // that uses it.
    bottomBackColor_ = c;
    emit BottomBackColorChanged(c);
    DrawBottomBar();
}

void CnCalendar::setDateBackColor(uint c)
{
    dateBackColor_ = c;
    emit DateBackColorChanged(c);
    DrawMonthDays();
}

void CnCalendar::setGridLinesColor(uint c)
{
    gridLinesColor_ = c;
    emit GridLinesColorChanged(c);
    DrawMonthDays();
}

void CnCalendar::setSelectColor(uint c)
{
    selectColor_ = c;
    emit SelectColorChanged(c);
    DrawMonthDays();
}

void CnCalendar::setShowVerticalGrid(bool on)
{
    showVerticalGrid_ = on;
    emit ShowVerticalGridChanged(on);
    DrawMonthDays();
}

void CnCalendar::setShowHorizontalGrid(bool on)
{
    showHorizontalGrid_ = on;
    emit ShowHorizontalGridChanged(on);
    DrawMonthDays();
}

// The spin boxes draw into their own buffers, so their buttons are redrawn and each box is asked
// to update separately from the title band.
void CnCalendar::setTitleBackColor(uint c)
{
    titleBackColor_ = c;
    emit TitleBackColorChanged(c);
    DrawHeaderButtons(picture1_);
    picture1_->update();
    DrawHeaderButtons(picture2_);
    picture2_->update();
    DrawTitleBar();
}

void CnCalendar::setWeekBackColor(uint c)
{
    weekBackColor_ = c;
    emit WeekBackColorChanged(c);
    DrawWeekHeader();
}

// The Big value feeds all four areas, so each one is redrawn.
void CnCalendar::setBig(int big)
{
    big_ = big;
    emit BigChanged(big);
    DrawTitleBar();
    DrawWeekHeader();
    DrawBottomBar();
    DrawMonthDays();
}

void CnCalendar::setValue(const QDate& d)
{
    // ValueChanged is emitted before the lists and labels follow the new date.
    value_ = d;
    emit ValueChanged(d);
    if (d.isValid()) {
        // A year outside the list leaves the list and Label1 as they are.
        if (d.year() >= 1901 && d.year() <= 2100) {
            // The list's signals are blocked in selectIndex, so the click handler is called here,
            // and only when the index really moved.
            if (selectIndex(combo1_, d.year() - 1901))
                Combo1_Click();
            label1_->setText(QString::number(d.year()));
        }
        // An invalid date skips the lists and labels, but the three areas are still redrawn.
        if (selectIndex(combo2_, d.month() - 1))
            Combo2_Click();
        label2_->setText(QString::number(d.month()));
    }
    DrawTitleBar();
    DrawBottomBar();
    DrawMonthDays();
}

// The blocker lives until return, so the combo's signals are back on afterwards.
bool CnCalendar::selectIndex(QComboBox* combo, int index)
{
    if (combo->currentIndex() == index)
        return false;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
    return true;
}

template <typename Setters> void CnCalendar::withDrawingHeld(Setters setters)
{
    // Pending is cleared first, so only draws refused during these setters cause the final redraw.
    drawingHeld_ = true;
    drawingPending_ = false;
    setters();
    drawingHeld_ = false;
    if (drawingPending_) {
        DrawMonthDays();
        DrawWeekHeader();
        DrawBottomBar();
        DrawTitleBar();
    }
}

// True while drawing is held, and in that case it records that a draw is owed so that
// withDrawingHeld draws once afterwards.
bool CnCalendar::holdsDrawing()
{
    if (drawingHeld_)
        drawingPending_ = true;
    return drawingHeld_;
}

void CnCalendar::InitProperties()
{
    // Every setter runs under the hold, so the month is drawn once rather than once per property.
    withDrawingHeld([this] {
        setBottomBackColor(kDefaultBottomBackColor);
        setDateBackColor(kDefaultDateBackColor);
        setGridLinesColor(kDefaultGridLinesColor);
        setSelectColor(kDefaultSelectColor);
        setShowVerticalGrid(true);
        setShowHorizontalGrid(true);
        setTitleBackColor(kDefaultTitleBackColor);
        setWeekBackColor(kDefaultWeekBackColor);
        setValue(clockNow().date());
        setBig(0);
    });
}

void CnCalendar::ReadProperties(const QVariantMap& bag)
{
    // A missing name yields the default.
    auto colour = [&](const char* name, uint def) {
        return bag.value(QString::fromLatin1(name), def).toUInt();
    };
    withDrawingHeld([&] {
        setBottomBackColor(colour("BottomBackColor", kDefaultBottomBackColor));
        setDateBackColor(colour("DateBackColor", kDefaultDateBackColor));
        setGridLinesColor(colour("GridLinesColor", kDefaultGridLinesColor));
        setSelectColor(colour("SelectColor", kDefaultSelectColor));
        setShowVerticalGrid(bag.value(QStringLiteral("ShowVerticalGrid"), true).toBool());
        setShowHorizontalGrid(bag.value(QStringLiteral("ShowHorizontalGrid"), true).toBool());
        setTitleBackColor(colour("TitleBackColor", kDefaultTitleBackColor));
        setWeekBackColor(colour("WeekBackColor", kDefaultWeekBackColor));
        // A missing Value means the day the bag is read.
        setValue(bag.value(QStringLiteral("Value"), clockNow().date()).toDate());
        // The value passes through int16_t, so 65535 becomes -1 and 70000 becomes 4464.
        setBig(int(int16_t(bag.value(QStringLiteral("Big"), 0).toInt())));
    });
}

QVariantMap CnCalendar::WriteProperties() const
{
    QVariantMap bag;
    // Only values that differ from their defaults are stored, so a bag of defaults is empty.
    auto put = [&](const char* name, const QVariant& v, const QVariant& def) {
        if (v != def)
            bag.insert(QString::fromLatin1(name), v);
    };
    put("BottomBackColor", bottomBackColor_, kDefaultBottomBackColor);
    put("DateBackColor", dateBackColor_, kDefaultDateBackColor);
    put("GridLinesColor", gridLinesColor_, kDefaultGridLinesColor);
    put("SelectColor", selectColor_, kDefaultSelectColor);
    put("ShowVerticalGrid", showVerticalGrid_, true);
    put("ShowHorizontalGrid", showHorizontalGrid_, true);
    put("TitleBackColor", titleBackColor_, kDefaultTitleBackColor);
    put("WeekBackColor", weekBackColor_, kDefaultWeekBackColor);
    // The default is compared with today at write time. A Value equal to today is therefore left
    // out and reads back as whatever day the bag is later read.
    put("Value", value_, clockNow().date());
    put("Big", big_, 0);
    return bag;
}

QString CnCalendar::GetChineseDate(const QDate& theDate) const
{
    // Each date text delegates to the lunar code, with Value as the fallback date.
    return ::GetChineseDate(theDate, value_);
}
QString CnCalendar::GetChineseYear(const QDate& theDate) const
{
    return ::GetChineseYear(theDate, value_);
}
QString CnCalendar::GetChineseMonth(const QDate& theDate) const
{
    return ::GetChineseMonth(theDate, value_);
}
QString CnCalendar::GetChineseDay(const QDate& theDate) const
{
    return ::GetChineseDay(theDate, value_);
}
QString CnCalendar::GetChineseAnimal(const QDate& theDate) const
{
    return ::GetChineseAnimal(theDate, value_);
}
QString CnCalendar::GetConstellation(const QDate& theDate) const
{
    return ::GetConstellation(theDate, value_);
}

QColor CnCalendar::translateColor(uint ole) const
{
    // With the top bit set, the low byte is a system colour index. For example, 0x80000005 becomes
    // the palette's Base. Indexes not listed fall back to Window.
    if (ole & 0x80000000u) {
        const QPalette& pal = palette();
        switch (ole & 0xFF) {
        case 5: return pal.color(QPalette::Base);              // window background
        case 8: return pal.color(QPalette::Text);              // window text
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);           // button face
        case 16: return pal.color(QPalette::Dark);             // button shadow
        case 18: return pal.color(QPalette::ButtonText);
        case 20: return pal.color(QPalette::Light);            // button highlight
        default: return pal.color(QPalette::Window);
        }
    }
    // Otherwise the value is 0x00BBGGRR, so the low byte is red. For example, 0xFFFFC0 gives red
    // 0xC0, green 0xFF and blue 0xFF, a pale cyan.
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}
