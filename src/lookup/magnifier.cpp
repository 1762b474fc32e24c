#include "lookup/magnifier.h"

#include "platform/twips.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

QPoint magnifierSource(QPoint c)
{
    const int left = c.x() < 50 ? 0 : c.x() > 1000 ? 1000 : c.x() - 50;
    const int top = c.y() < 50 ? 0 : c.y() > 800 ? 800 : c.y() - 50;
    return {left, top};
}

Frmlens::Frmlens(std::function<QString()> readout, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_readout(std::move(readout))
{
    setObjectName(QStringLiteral("Frmlens"));
    setWindowTitle(QStringLiteral("放大镜"));
    setFixedSize(twipsToPx(3000), twipsToPx(2880));
    m_picture = QImage(200, 200, QImage::Format_RGB32);
    m_picture.fill(Qt::white);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &Frmlens::Timer1_Timer);
    Timer1->start();
}

void Frmlens::Timer1_Timer()
{
    const QPoint cursor = m_cursor ? m_cursor() : QCursor::pos();
    m_source = magnifierSource(cursor);
    QPixmap grab;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        grab = screen->grabWindow(0, m_source.x(), m_source.y(), 100, 100);
    if (grab.isNull()) {
        m_picture.fill(Qt::white);
    } else {
        QPainter p(&m_picture);
        p.fillRect(m_picture.rect(), Qt::white);
        p.drawPixmap(QRect(0, 0, 200, 200), grab);
    }
    setWindowTitle(QStringLiteral("放大镜") + (m_readout ? m_readout() : QString()));
    update();
}

void Frmlens::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void Frmlens::closeEvent(QCloseEvent* e)
{
    emit closed();
    e->accept();
}
