/*
 * Implements the banner state machine and its timer driver. BannerShow keeps one enabled flag per
 * transition, a surface image, the growing extents and a seeded generator; each tick of the
 * enabled transition copies parts of its source picture onto the surface until a limit is passed,
 * then paints the whole picture and enables the next transition. BannerSlideshow owns four
 * QTimers, forwards each timeout to tick, then starts or stops timers to match the flags and emits
 * changed.
 */
#include "shell/banner.h"

#include "platform/twips.h"

#include <QPainter>

#include <cmath>
#include <utility>

BannerShow::BannerShow(const std::array<QImage, kTransitions>& pictures)
    : pictures_(pictures), rng_(20100u)
{
    // The surface is sized to the strip and filled with the back colour, so the strip shows that
    // colour until the first copy lands.
    surface_ = QImage(stripSize(), QImage::Format_RGB32);
    surface_.fill(backColor());
}

BannerShow::BannerShow(std::function<QImage(int)> draw) : draw_(std::move(draw)), rng_(20100u)
{
    surface_ = QImage(stripSize(), QImage::Format_RGB32);
    surface_.fill(backColor());
}

// With a draw function a picture is drawn on first use and kept; a null result is drawn again on
// the next call. Without one the pictures stay as given.
const QImage& BannerShow::picture(int k)
{
    QImage& p = pictures_[size_t(k)];
    if (p.isNull() && draw_)
        p = draw_(k);
    return p;
}

int BannerShow::running() const
{
    // Scanning in order returns the lowest enabled transition.
    for (int k = 0; k < kTransitions; ++k)
        if (enabled_[size_t(k)])
            return k;
    return -1;
}

void BannerShow::stopped()
{
    enabled_.fill(false);
    bannerX_ = 0;
    bannerY_ = 0;
}

float BannerShow::rnd()
{
    // 24 random bits give a uniform number in [0, 1) as a float.
    return float(rng_() >> 8) * (1.0f / 16777216.0f);
}

void BannerShow::copy(int k, double x, double y, double cw, double ch)
{
    // Each edge is converted from twips on its own and the size taken as a difference, so
    // rectangles that meet in twips also meet in pixels.
    const int x0 = twipsToPx(x), y0 = twipsToPx(y);
    // The copy is clipped to the source picture and drawn at the same position it came from; a
    // rectangle wholly outside it paints nothing.
    const QRect r = QRect(x0, y0, twipsToPx(x + cw) - x0, twipsToPx(y + ch) - y0)
                        .intersected(picture(k).rect());
    if (r.isEmpty())
        return;
    QPainter p(&surface_);
    p.drawImage(r.topLeft(), picture(k), r);
}

void BannerShow::paintWhole(int k)
{
    const QImage& source = picture(k);
    QPainter p(&surface_);
    p.drawImage(QPoint(0, 0), source);
}

void BannerShow::setStoredPicture(int k)
{
    // Filling first clears what earlier transitions left around a picture smaller than the strip.
    surface_.fill(backColor());
    paintWhole(k);
}

void BannerShow::tick(int k)
{
    // Out-of-range indices and disabled transitions return at once.
    if (k < 0 || k >= kTransitions || !enabled_[size_t(k)])
        return;

    // The sizes are single precision, and so are the quotients below: the
    // tick counts of the transitions depend on that rounding.
    const float w = kSourceWidth;
    const float h = kSourceHeight;

    switch (k) {
    case 0: {  // 21 slats widening from their left edges until they join
        // Each slat is s = 150.75 twips apart and widens by about 15.075 per tick; the transition
        // ends once the width passes s.
        const float s = w / 20;
        bannerX_ = bannerX_ + double(w / 200);
        for (int i = 0; i <= 20; ++i)
            copy(0, double(float(i) * s), 0, bannerX_, double(h));
        if (bannerX_ > double(s)) {
            stopped();
            setStoredPicture(0);
            enabled_[1] = true;
        }
        break;
    }
    case 1: {  // random blocks, more with every tick, then the whole picture
        dissolveCount_ = int16_t(dissolveCount_ + 1);
        const float bw = w / 10, bh = h / 10;
        // The block count grows each tick: the first tick draws 61 blocks (0 to 60), the eleventh
        // draws 161 and then, with the counter above 10, paints the whole picture.
        const int last = dissolveCount_ * 10 + 50;
        for (int i = 0; i <= last; ++i) {
            // Origins stay below w − bw − 50 = 2663.5 twips, so a block of width 301.5 ends by
            // 2965, short of the 3015-twip right edge; the final paintWhole covers the rest.
            bannerX_ = double(rnd() * (w - bw - 50.0f));
            bannerY_ = rnd() * (h - bh - 50.0f);
            copy(1, bannerX_, double(bannerY_), double(bw), double(bh));
        }
        if (dissolveCount_ > 10) {
            // paintWhole does not fill first, so strip areas beyond picture 1 keep what they
            // showed before.
            paintWhole(1);
            dissolveCount_ = 0;
            stopped();
            enabled_[2] = true;
        }
        break;
    }
    case 2:    // four corners growing towards the centre
    case 3: {  // a box growing from the centre
        // Both extents grow by a fiftieth of the source per tick, about 60.3 and 29.1 twips, until
        // either passes half the source.
        bannerX_ = bannerX_ + double(w / 50);
        bannerY_ = bannerY_ + h / 50;
        const double bx = bannerX_, by = double(bannerY_);
        if (k == 2) {
            // Four bx-by-by rectangles, one anchored at each corner of the w-by-h source.
            copy(2, 0, 0, bx, by);
            copy(2, 0, double(h) - by, bx, by);
            copy(2, double(w) - bx, 0, bx, by);
            copy(2, double(w) - bx, double(h) - by, bx, by);
        } else {
            // A 2bx-by-2by rectangle centred on the middle of the source.
            copy(3, double(w / 2) - bx, double(h / 2) - by, 2 * bx, 2 * by);
        }
        if (bannerY_ > h / 2 || bannerX_ > double(w / 2)) {
            stopped();
            setStoredPicture(k);
            // The modulo wraps transition 3 back to 0; stopped has already reset both extents for
            // it.
            enabled_[size_t((k + 1) % kTransitions)] = true;
        }
        break;
    }
    }
}

BannerSlideshow::BannerSlideshow(const std::array<QImage, BannerShow::kTransitions>& pictures,
                                 QObject* parent)
    : QObject(parent), show_(pictures)
{
    startTimers();
}

BannerSlideshow::BannerSlideshow(std::function<QImage(int)> draw, QObject* parent)
    : QObject(parent), show_(std::move(draw))
{
    startTimers();
}

void BannerSlideshow::startTimers()
{
    for (int k = 0; k < BannerShow::kTransitions; ++k) {
        // Timers are parented to the slideshow and deleted with it; their object names follow the
        // pattern Timer1(k).
        auto* t = new QTimer(this);
        t->setObjectName(QStringLiteral("Timer1(%1)").arg(k));
        t->setInterval(kIntervalMs);
        connect(t, &QTimer::timeout, this, [this, k] { Timer1_Timer(k); });
        timers_[size_t(k)] = t;
        // Only timer 0 starts here, since the show begins with just its first flag set.
        if (show_.timerEnabled(k))
            t->start();
    }
}

void BannerSlideshow::Timer1_Timer(int k)
{
    show_.tick(k);
    // A tick can disable its own timer and enable another, so every timer is checked against the
    // flags after each tick.
    for (int j = 0; j < BannerShow::kTransitions; ++j) {
        QTimer* t = timers_[size_t(j)];
        // A timer that stays enabled keeps its rhythm; one that is enabled
        // anew fires its first tick a full interval from now.
        if (show_.timerEnabled(j) && !t->isActive())
            t->start();
        else if (!show_.timerEnabled(j) && t->isActive())
            t->stop();
    }
    emit changed();
}
