#include "calendar/cncalendar.h"

#include "calendar/core/calendarlayout.h"
#include "platform/core/clock.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace callayout;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 192, 0);
const QColor kBlack(0, 0, 0);

const QStringList& animalTexts()
{
    static const QStringList t = {QStringLiteral("鼠"), QStringLiteral("牛"), QStringLiteral("虎"),
                                  QStringLiteral("兔"), QStringLiteral("龙"), QStringLiteral("蛇"),
                                  QStringLiteral("马"), QStringLiteral("羊"), QStringLiteral("猴"),
                                  QStringLiteral("鸡"), QStringLiteral("狗"), QStringLiteral("猪")};
    return t;
}

QFont cjkFont(const QFont& base, int pixels)
{
    QFont f(base);
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")});
    f.setPixelSize(pixels);
    return f;
}

// A date the lunar tables cover: only then are lunar and title texts drawn.
bool lunarCovered(const QDate& d)
{
    return d.isValid() && d >= lunarFirstDay() && d <= lunarLastDay();
}

// Rectangle from left, top, right, bottom (right and bottom excluded).
QRect ltrb(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// 1-px shaded edges: raised (light top-left, dark bottom-right) or sunken.
void shadeRect(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A filled triangle pointing left, right or down, centred in `r`.
void drawArrow(QPainter& p, const QRect& r, int button)
{
    const QPointF c = QRectF(r).center();
    QPainterPath path;
    if (button == 1) {
        path.moveTo(c.x() - 2.5, c.y());
        path.lineTo(c.x() + 1.5, c.y() - 4);
        path.lineTo(c.x() + 1.5, c.y() + 4);
    } else if (button == 2) {
        path.moveTo(c.x() + 2.5, c.y());
        path.lineTo(c.x() - 1.5, c.y() - 4);
        path.lineTo(c.x() - 1.5, c.y() + 4);
    } else {
        path.moveTo(c.x() - 4, c.y() - 2);
        path.lineTo(c.x() + 4, c.y() - 2);
        path.lineTo(c.x(), c.y() + 2.5);
    }
    path.closeSubpath();
    p.fillPath(path, kBlack);
}

const QRect kButtonRects[3] = {ltrb(1, 2, 13, 19), ltrb(38, 2, 50, 19), ltrb(50, 2, 62, 19)};

} // namespace

QPixmap zodiacPicture(int index)
{
    static const QColor kColours[12] = {
        QColor(120, 120, 140), QColor(150, 100, 60), QColor(230, 150, 30), QColor(200, 200, 210),
        QColor(200, 50, 50),   QColor(70, 150, 70),  QColor(160, 90, 40),  QColor(230, 230, 200),
        QColor(190, 140, 60),  QColor(230, 120, 40), QColor(130, 100, 70), QColor(240, 160, 170)};
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    if (index < 0 || index > 11)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(18, 16), 30);
    g.setColorAt(0, kColours[index].lighter(150));
    g.setColorAt(1, kColours[index]);
    p.setBrush(g);
    p.setPen(QPen(kColours[index].darker(160), 2));
    p.drawEllipse(QRectF(3, 3, 42, 42));
    p.setPen(kBlack);
    p.setFont(cjkFont(QFont(), 26));
    p.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, animalTexts().at(index));
    return pm;
}

// ---------------------------------------------------------------- spin box

CalendarSpinBox::CalendarSpinBox(QWidget* parent) : QWidget(parent), surface_(64, 20, QImage::Format_RGB32)
{
    setFixedSize(64, 20);
    surface_.fill(Qt::lightGray);
}

void CalendarSpinBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

void CalendarSpinBox::mousePressEvent(QMouseEvent* e)
{
    emit pressed(int(e->position().x()), int(e->position().y()));
}

void CalendarSpinBox::mouseReleaseEvent(QMouseEvent*)
{
    emit released();
}

// ---------------------------------------------------------------- control

CnCalendar::CnCalendar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CnCalendar1"));
    textFont_ = cjkFont(font(), 12);
    resize(kBaseWidth, kHeight);
    buffer_ = QImage(kBaseWidth, kHeight, QImage::Format_RGB32);
    buffer_.fill(Qt::white);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    picture1_ = new CalendarSpinBox(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture2_ = new CalendarSpinBox(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));

    const QFont small = cjkFont(font(), 10);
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

    for (int i = 0; i < 12; ++i)
        combo2_->addItem(QStringLiteral("%1月").arg(i + 1, 2, 10, QLatin1Char('0')));
    for (int i = 0; i < 200; ++i)
        combo1_->addItem(QStringLiteral("%1年").arg(1901 + i, 4, 10, QLatin1Char('0')));
    // No entry is chosen until the date is set.
    combo1_->setCurrentIndex(-1);
    combo2_->setCurrentIndex(-1);
    connect(combo1_, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(combo2_, &QComboBox::activated, this, [this] { Combo2_Click(); });

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &CnCalendar::Timer1_Timer);
    connect(picture1_, &CalendarSpinBox::pressed, this, [this](int x, int y) { spinPressed(picture1_, x, y); });
    connect(picture2_, &CalendarSpinBox::pressed, this, [this](int x, int y) { spinPressed(picture2_, x, y); });
    connect(picture1_, &CalendarSpinBox::released, this, [this] { spinReleased(picture1_); });
    connect(picture2_, &CalendarSpinBox::released, this, [this] { spinReleased(picture2_); });

    for (int k = 0; k < 12; ++k) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image1(%1)").arg(k));
        img->setGeometry(240, 185, 48, 48);
        img->setPixmap(zodiacPicture(k));
        img->setProperty("animal", animalTexts().at(k));
        image1_[size_t(k)] = img;
    }

    layoutChildren();
    drawFrame();
    DrawHeaderButtons(picture1_);
    DrawHeaderButtons(picture2_);
    const QDate today = clockNow().date();
    label1_->setText(QString::number(today.year()));
    label2_->setText(QString::number(today.month()));

    // A control placed anew takes the defaults; a host with stored values
    // passes them to ReadProperties() next.
    InitProperties();
}

void CnCalendar::layoutChildren()
{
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
    value_ = d;
    emit ValueChanged(d);
    if (d.isValid()) {
        // A year outside the list leaves the list and Label1 as they are.
        if (d.year() >= 1901 && d.year() <= 2100) {
            if (selectIndex(combo1_, d.year() - 1901))
                Combo1_Click();
            label1_->setText(QString::number(d.year()));
        }
        if (selectIndex(combo2_, d.month() - 1))
            Combo2_Click();
        label2_->setText(QString::number(d.month()));
    }
    DrawTitleBar();
    DrawBottomBar();
    DrawMonthDays();
}

bool CnCalendar::selectIndex(QComboBox* combo, int index)
{
    if (combo->currentIndex() == index)
        return false;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
    return true;
}

void CnCalendar::InitProperties()
{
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
}

void CnCalendar::ReadProperties(const QVariantMap& bag)
{
    auto colour = [&](const char* name, uint def) {
        return bag.value(QString::fromLatin1(name), def).toUInt();
    };
    setBottomBackColor(colour("BottomBackColor", kDefaultBottomBackColor));
    setDateBackColor(colour("DateBackColor", kDefaultDateBackColor));
    setGridLinesColor(colour("GridLinesColor", kDefaultGridLinesColor));
    setSelectColor(colour("SelectColor", kDefaultSelectColor));
    setShowVerticalGrid(bag.value(QStringLiteral("ShowVerticalGrid"), true).toBool());
    setShowHorizontalGrid(bag.value(QStringLiteral("ShowHorizontalGrid"), true).toBool());
    setTitleBackColor(colour("TitleBackColor", kDefaultTitleBackColor));
    setWeekBackColor(colour("WeekBackColor", kDefaultWeekBackColor));
    setValue(bag.value(QStringLiteral("Value"), clockNow().date()).toDate());
    setBig(int(int16_t(bag.value(QStringLiteral("Big"), 0).toInt())));
}

QVariantMap CnCalendar::WriteProperties() const
{
    QVariantMap bag;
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
    put("Value", value_, clockNow().date());
    put("Big", big_, 0);
    return bag;
}

QString CnCalendar::GetChineseDate(const QDate& theDate) const
{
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
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

// ---------------------------------------------------------------- lists and steps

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
    const int b = hitSpinButton(x, y);
    if (b == 1 || b == 2) {
        DrawButtonPressed(box, b);
        box->update();
        stepMode_ = (box == picture1_ ? 0 : 2) + b;
        timer1_.start();
    } else if (b == 3) {
        (box == picture1_ ? combo1_ : combo2_)->showPopup();
    }
}

void CnCalendar::spinReleased(CalendarSpinBox* box)
{
    timer1_.stop();
    stepMode_ = 0;
    DrawHeaderButtons(box);
    box->update();
}

void CnCalendar::Timer1_Timer()
{
    if (stepMode_ == 0)
        return;
    int y = label1_->text().toInt();
    int m = label2_->text().toInt();
    if (m < 1 || m > 12)
        m = 1;
    bool stop = false;
    switch (stepMode_) {
    case 1: --y; break;
    case 2: ++y; break;
    case 3:
        if (--m < 1) {
            m = 12;
            --y;
        }
        break;
    case 4:
        if (++m > 12) {
            m = 1;
            ++y;
        }
        break;
    default: return;
    }
    // Steps stay within January 1901 .. December 2100; a year outside that
    // (shown after a Value outside the lists) goes to the nearer end.
    const bool monthStep = stepMode_ >= 3;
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
    if ((stepMode_ == 3 && y == 1901 && m == 1) || (stepMode_ == 4 && y == 2100 && m == 12))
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

// ---------------------------------------------------------------- size

void CnCalendar::resizeEvent(QResizeEvent*)
{
    const int w = snappedWidth(width());
    if (w != width() || height() != kHeight) {
        resize(w, kHeight);
        return;
    }
    if (buffer_.size() != size()) {
        buffer_ = QImage(size(), QImage::Format_RGB32);
        buffer_.fill(Qt::white);
    }
    layoutChildren();
    drawFrame();
    DrawMonthDays();
    DrawWeekHeader();
    DrawBottomBar();
    DrawTitleBar();
}

void CnCalendar::drawFrame()
{
    QPainter p(&buffer_);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // A bump edge: raised outside, sunken inside.
    shadeRect(p, QRect(0, 0, sw(), kHeight), light, dark);
    shadeRect(p, QRect(1, 1, sw() - 2, kHeight - 2), dark, light);
    p.setPen(kBlack);
    for (int y : {25, 45, 213})
        p.drawLine(1, y, sw() - 3, y);
    update();
}

void CnCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, buffer_);
}

// ---------------------------------------------------------------- painters

void CnCalendar::drawText(QPainter& p, int x, int y, const QString& text, int chars, const QColor& color)
{
    p.setPen(color);
    p.setFont(textFont_);
    p.drawText(QRect(x, y, 400, 14), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.left(chars));
}

void CnCalendar::DrawTitleBar()
{
    QPainter p(&buffer_);
    p.fillRect(ltrb(2, 2, sw() - 2, 25), translateColor(titleBackColor_));
    if (lunarCovered(value_)) {
        const QString t = GetChineseDate(value_);
        drawText(p, 6, 7, t, int(t.size()), kBlack);
    }
    update();
}

void CnCalendar::DrawWeekHeader()
{
    static const QStringList plain = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    static const QStringList formal = {"星期日", "星期壹", "星期贰", "星期叁", "星期肆", "星期伍", "星期陆"};
    const QStringList& names = big_ ? formal : plain;
    QPainter p(&buffer_);
    p.fillRect(ltrb(2, 26, sw() - 2, 45), translateColor(weekBackColor_));
    const int w = cellWidth(sw());
    for (int c = 0; c < 7; ++c)
        drawText(p, c * w + 2 + centredOffset(w, 36), 30, names[c], 3,
                 c == 0 ? kRed : c == 6 ? kBlue : kBlack);
    update();
}

void CnCalendar::DrawMonthDays()
{
    const int w = cellWidth(sw());
    const int bottom = kHeight - 22;
    QPainter p(&buffer_);
    p.fillRect(ltrb(2, kGridTop, sw() - 2, bottom), translateColor(dateBackColor_));
    const QColor lines = translateColor(gridLinesColor_);
    p.setPen(lines);
    if (showHorizontalGrid_)
        for (int k = 1; k <= 5; ++k)
            p.drawLine(2, 28 * k + 45, sw() - 3, 28 * k + 45);
    if (showVerticalGrid_)
        for (int k = 1; k <= 6; ++k)
            p.drawLine(k * w + 1, 45, k * w + 1, bottom - 1);
    grid_ = value_.isValid() ? FillMonthGrid(value_.year(), value_.month()) : MonthGrid{};
    for (int i = 0; i < 37; ++i) {
        const int n = grid_[size_t(i)];
        if (n == 0)
            continue;
        const int c = i % 7, r = i / 7;
        const int left = c * w + 2, top = 28 * r + kGridTop;
        if (n == value_.day()) {
            selectedCell_ = i;
            p.fillRect(ltrb(left, top, left + w - 1, top + 27), translateColor(selectColor_));
        }
        const QString digits = QString::number(n);
        const int dx = centredOffset(w, 6 * int(digits.size()));
        drawText(p, left + dx, top, digits, int(digits.size()), c == 0 ? kRed : c == 6 ? kBlue : kBlack);
        const QDate day(value_.year(), value_.month(), n);
        if (!lunarCovered(day))
            continue;
        const DayText t = dayCellText(day);
        const QColor colour = t.kind == DayTextKind::Term      ? kGreen
                              : t.kind == DayTextKind::DayName ? kBlack
                                                               : kRed;
        if (t.text.size() == 2)
            drawText(p, left + centredOffset(w, 24), top + 13, t.text, 2, colour);
        else
            drawText(p, left + centredOffset(w, 36), top + 13, t.text, 3, colour);
    }
    update();
}

void CnCalendar::DrawBottomBar()
{
    QPainter p(&buffer_);
    p.fillRect(ltrb(2, 214, sw() - 2, kHeight - 2), translateColor(bottomBackColor_));
    if (value_.isValid() && value_ > QDate(1900, 1, 1))
        drawText(p, 8, 218, QStringLiteral("万年历"), 3, kRed);
    update();
}

void CnCalendar::DrawHeaderButtons(CalendarSpinBox* box)
{
    QImage& s = box->surface();
    QPainter p(&s);
    p.fillRect(s.rect(), translateColor(titleBackColor_));
    const QColor shadow = palette().color(QPalette::Dark);
    for (int b = 0; b < 3; ++b) {
        drawArrow(p, kButtonRects[b], b + 1);
        p.setPen(shadow);
        p.setBrush(Qt::NoBrush);
        p.drawRect(kButtonRects[b].adjusted(0, 0, -1, -1));
    }
}

void CnCalendar::DrawButtonPressed(CalendarSpinBox* box, int button)
{
    if (button < 1 || button > 2)
        return;
    QImage& s = box->surface();
    QPainter p(&s);
    const QRect r = kButtonRects[button - 1];
    p.fillRect(r, translateColor(titleBackColor_));
    drawArrow(p, r.translated(1, 1), button);
    shadeRect(p, r, palette().color(QPalette::Dark), palette().color(QPalette::Light));
}
