#include "platform/balloontip.h"

#include "platform/desktopstate.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

QString withPlainLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextExpandTabs;

// Keeps desktop().TipWindows to the tips that are alive.
void registerTip(BalloonTip* tip)
{
    auto& tips = desktop().TipWindows;
    std::vector<TipWindowRec> live;
    for (const TipWindowRec& rec : tips)
        if (rec.TipHwnd)
            live.push_back(rec);
    TipWindowRec rec;
    rec.TipHwnd = tip;
    live.push_back(rec);
    tips = std::move(live);
    desktop().TipWindowCount = int32_t(tips.size());
}

void unregisterTip(QObject* tip)
{
    auto& tips = desktop().TipWindows;
    std::vector<TipWindowRec> live;
    for (const TipWindowRec& rec : tips)
        if (rec.TipHwnd && rec.TipHwnd != tip)
            live.push_back(rec);
    tips = std::move(live);
    desktop().TipWindowCount = int32_t(tips.size());
}

}  // namespace

QFont balloonFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setWeight(QFont::Normal);
    return f;
}

QSize balloonSize(const QFontMetrics& fm, const QString& text)
{
    const QRect measured =
        fm.boundingRect(QRect(0, 0, 100000, 100000), kTextFlags, withPlainLineBreaks(text));
    return {measured.width() + 16, measured.height() + 24};
}

QRegion balloonOutline(const QSize& size)
{
    const QRegion body(0, 8, size.width(), size.height() - 8);
    const QRegion pointer(QPolygon({QPoint(8, 0), QPoint(8, 8), QPoint(16, 8)}),
                          Qt::OddEvenFill);
    return body.united(pointer);
}

void AddBalloonTip(QWidget* ctl, const QString& text, QWidget* frm)
{
    Q_UNUSED(frm);
    if (!ctl)
        return;
    if (auto* tip = ctl->findChild<BalloonTip*>(QString(), Qt::FindDirectChildrenOnly)) {
        tip->setText(text);
        return;
    }
    new BalloonTip(ctl, text);
}

BalloonTip::BalloonTip(QWidget* ctl, const QString& text)
    : QWidget(ctl, Qt::ToolTip | Qt::FramelessWindowHint), text_(text)
{
    setObjectName(QStringLiteral("BalloonTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(balloonFont());
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    visible_.setSingleShot(true);
    visible_.setInterval(kVisibleMs);
    connect(&delay_, &QTimer::timeout, this, [this] {
        if (control()->underMouse())
            popUp(QCursor::pos());
    });
    connect(&visible_, &QTimer::timeout, this, &QWidget::hide);
    ctl->installEventFilter(this);
    registerTip(this);
    connect(this, &QObject::destroyed, [](QObject* tip) { unregisterTip(tip); });
}

void BalloonTip::setText(const QString& text)
{
    text_ = text;
    if (isVisible())
        popUp(pos() + QPoint(2, -5));
}

void BalloonTip::popUp(const QPoint& cursor)
{
    const QSize size = balloonSize(QFontMetrics(font()), text_);
    setGeometry(QRect(cursor + QPoint(-2, 5), size));
    show();
    update();
    visible_.start();
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        switch (event->type()) {
        case QEvent::Enter:
            delay_.start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::Hide:
            delay_.stop();
            visible_.stop();
            hide();
            break;
        default:
            break;
        }
    }
    return false;  // the control handles every event as before
}

void BalloonTip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const QRegion outline = balloonOutline(size());
    // A one-pixel frame inside the outline, like a framed region.
    const QRegion inner = outline.intersected(outline.translated(1, 0))
                              .intersected(outline.translated(-1, 0))
                              .intersected(outline.translated(0, 1))
                              .intersected(outline.translated(0, -1));
    // The window stays rectangular: outside the outline it shows the tip
    // colour, inside it the outline is framed and filled.
    p.fillRect(rect(), pal.color(QPalette::ToolTipBase));
    p.setClipRegion(outline);
    p.fillRect(rect(), Qt::darkGray);
    p.setClipRegion(inner);
    p.fillRect(rect(), pal.color(QPalette::ToolTipBase));
    p.setClipping(false);

    // The text twice: a light copy one pixel down and right gives it relief.
    const QString text = withPlainLineBreaks(text_);
    const int w = width(), h = height();
    p.setFont(font());
    p.setPen(pal.color(QPalette::Light));
    p.drawText(QRect(QPoint(8, 16), QPoint(w - 8, h - 8)), kTextFlags, text);
    p.setPen(pal.color(QPalette::ToolTipText));
    p.drawText(QRect(QPoint(7, 15), QPoint(w - 8, h - 8)), kTextFlags, text);
}
