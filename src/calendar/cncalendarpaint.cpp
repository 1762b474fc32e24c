// The calendar control's drawing: everything goes into back buffers (the
// control's and each spin box's), each painter repainting its whole area
// from the current properties; paint events only copy the buffers.
#include "calendar/cncalendar.h"

#include "calendar/cncalendarparts.h"
#include "calendar/core/calendarlayout.h"

#include <QPainter>
#include <QPainterPath>

using namespace callayout;
using namespace cncal;

namespace {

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

// The arrow of a spin-box button, a filled triangle pointing left, right or
// down, centred in `r`.
void drawArrow(QPainter& p, const QRect& r, SpinButton button)
{
    const QPointF c = QRectF(r).center();
    QPainterPath path;
    if (button == SpinButton::Left) {
        path.moveTo(c.x() - 2.5, c.y());
        path.lineTo(c.x() + 1.5, c.y() - 4);
        path.lineTo(c.x() + 1.5, c.y() + 4);
    } else if (button == SpinButton::Right) {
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

struct ButtonRect {
    SpinButton button;
    QRect rect;
};
const ButtonRect kButtonRects[3] = {{SpinButton::Left, ltrb(1, 2, 13, 19)},
                                    {SpinButton::Right, ltrb(38, 2, 50, 19)},
                                    {SpinButton::DropDown, ltrb(50, 2, 62, 19)}};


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
    if (holdsDrawing())
        return;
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
    if (holdsDrawing())
        return;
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
    if (holdsDrawing())
        return;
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
    placeDayPart();
    update();
}

void CnCalendar::DrawBottomBar()
{
    if (holdsDrawing())
        return;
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
    for (const ButtonRect& b : kButtonRects) {
        drawArrow(p, b.rect, b.button);
        p.setPen(shadow);
        p.setBrush(Qt::NoBrush);
        p.drawRect(b.rect.adjusted(0, 0, -1, -1));
    }
}

void CnCalendar::DrawButtonPressed(CalendarSpinBox* box, SpinButton button)
{
    if (button != SpinButton::Left && button != SpinButton::Right)
        return;
    QImage& s = box->surface();
    QPainter p(&s);
    const QRect r = kButtonRects[button == SpinButton::Left ? 0 : 1].rect;
    p.fillRect(r, translateColor(titleBackColor_));
    drawArrow(p, r.translated(1, 1), button);
    shadeRect(p, r, palette().color(QPalette::Dark), palette().color(QPalette::Light));
}
