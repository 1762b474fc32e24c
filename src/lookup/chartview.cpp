#include "lookup/chartview.h"

#include "lookup/chartart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

using lookup::Chart;

QString chartPictureName(Chart c)
{
    switch (c) {
    case Chart::CreagerDrop:
        return QStringLiteral("PicKO");
    case Chart::Wes:
        return QStringLiteral("PicWES");
    case Chart::WesPier0:
        return QStringLiteral("PicWESk(0)");
    case Chart::WesPier1:
        return QStringLiteral("PicWESk(1)");
    case Chart::WesPier2:
        return QStringLiteral("PicWESk(2)");
    case Chart::WesSubmerged:
        return QStringLiteral("PicWESss");
    case Chart::GateSubmerged:
        return QStringLiteral("PicZK");
    case Chart::None:
        break;
    }
    return QString();
}

ChartView::ChartView(Chart c, QWidget* parent) : QWidget(parent), m_chart(c)
{
    setObjectName(chartPictureName(c));
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    useChart(c);
    setToolTip(chart::openingTip(c));
    setAccessibleName(chart::openingTip(c).isEmpty() ? QStringLiteral("图表") : chart::openingTip(c));
}

void ChartView::useChart(Chart c)
{
    m_chart = c;
    m_image = chart::cachedChart(c);
    const QSize size = m_image.isNull() ? chart::pictureSize(c) : m_image.size();
    setFixedSize(size);
}

void ChartView::trackAt(QPointF pixel)
{
    if (m_pierType) {
        const Chart member = chart::wesPierChart(m_pierType());
        if (member != Chart::None && member != m_chart)
            useChart(member);
    }
    const QPointF p = chart::pixelToPicture(chart::frameOf(m_chart), size(), pixel);
    m_reading = chart::readAt(m_chart, p.x(), p.y());
    m_cross = pixel;
    const QString tip = chart::trackingTip(m_chart, m_reading);
    if (!tip.isEmpty())
        setToolTip(tip);
    update();
    emit tracked(m_reading);
}

void ChartView::clickAt(QPointF pixel)
{
    trackAt(pixel);
    emit picked(m_reading);
}

void ChartView::paintOn(QPainter& p) const
{
    if (m_image.isNull())
        p.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    else
        p.drawImage(0, 0, m_image);
    if (m_cross) {
        p.setPen(QPen(QColor(255, 0, 0), 1));
        const double x = std::floor(m_cross->x()) + 0.5, y = std::floor(m_cross->y()) + 0.5;
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
}

QImage ChartView::shownPicture() const
{
    QImage img(size(), QImage::Format_RGB32);
    QPainter p(&img);
    paintOn(p);
    return img;
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintOn(p);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 0, 0), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ChartView::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    const double step = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    QPointF at = m_cross.value_or(QPointF(width() / 2.0, height() / 2.0));
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        clickAt(at);
        return;
    case Qt::Key_Left: at.rx() -= step; break;
    case Qt::Key_Right: at.rx() += step; break;
    case Qt::Key_Up: at.ry() -= step; break;
    case Qt::Key_Down: at.ry() += step; break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    at = QPointF(std::clamp(at.x(), 0.0, width() - 1.0), std::clamp(at.y(), 0.0, height() - 1.0));
    trackAt(at);
    setAccessibleName(chart::readoutText(m_reading));
    // In a scrolled chart area the crosshair stays in sight.
    if (auto* area = parentWidget() ? qobject_cast<QScrollArea*>(parentWidget()->parentWidget()) : nullptr)
        area->ensureVisible(int(at.x()), int(at.y()));
}

void ChartView::mouseMoveEvent(QMouseEvent* e) { trackAt(e->position()); }

void ChartView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        clickAt(e->position());
}
