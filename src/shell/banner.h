// The banner slideshow of the main window: four pictures take turns in the
// banner strip, each brought in by a transition of its own (widening slats,
// random blocks, four growing corners, a growing centre box). One timer per
// transition; when a transition completes, all timers stop and the next
// transition's timer starts, so exactly one runs at any time and the cycle
// 0, 1, 2, 3, 0, ... never ends.
//
// BannerShow is the state machine and the strip's surface, driven tick by
// tick; BannerSlideshow drives it with the four timers. Positions follow the
// strip's own coordinates in twips (15 per pixel).
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <random>

class BannerShow {
public:
    static constexpr int kTransitions = 4;
    // Width and height of the first source picture box, in twips: every
    // transition measures with them.
    static constexpr float kSourceWidth = 3015.0f;
    static constexpr float kSourceHeight = 1455.0f;
    // The strip (3120 x 1860 twips) and its back colour.
    static QSize stripSize() { return {208, 124}; }
    static QColor backColor() { return {192, 192, 255}; }

    // `pictures` are the four source pictures, one per transition.
    explicit BannerShow(const std::array<QImage, kTransitions>& pictures);
    // The same with each source picture drawn by `draw(k)` when its
    // transition first needs it: the strip shows one picture at a time, and
    // the last three only seconds after the window opens.
    explicit BannerShow(std::function<QImage(int)> draw);

    // One step of transition k. A tick of a transition whose timer is not
    // enabled does nothing.
    void tick(int k);
    // Stops all four timers and resets the extents; the dissolve counter of
    // the random blocks is not touched.
    void stopped();

    bool timerEnabled(int k) const { return enabled_[size_t(k)]; }
    // The transition whose timer is enabled (-1 when none is).
    int running() const;

    double bannerX() const { return bannerX_; }
    float bannerY() const { return bannerY_; }
    int16_t dissolveCount() const { return dissolveCount_; }

    // What the strip shows (without its child controls).
    const QImage& surface() const { return surface_; }

private:
    const QImage& picture(int k);
    void copy(int k, double x, double y, double cw, double ch);
    void paintWhole(int k);
    void setStoredPicture(int k);
    float rnd();

    std::array<QImage, kTransitions> pictures_;
    std::function<QImage(int)> draw_;  // draws a source picture not yet drawn
    std::array<bool, kTransitions> enabled_{{true, false, false, false}};
    QImage surface_;
    double bannerX_ = 0;
    float bannerY_ = 0;
    int16_t dissolveCount_ = 0;
    std::mt19937 rng_;  // fixed seed: the same block pattern in every run
};

// Drives a BannerShow with four timers `Timer1(0)` .. `Timer1(3)` of 300 ms;
// only `Timer1(0)` runs at start. After every tick the timers follow the
// state machine and `changed` is emitted.
class BannerSlideshow : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 300;

    explicit BannerSlideshow(const std::array<QImage, BannerShow::kTransitions>& pictures,
                             QObject* parent = nullptr);
    // Source pictures drawn when first needed (see BannerShow).
    explicit BannerSlideshow(std::function<QImage(int)> draw, QObject* parent = nullptr);

    const BannerShow& machine() const { return show_; }
    const QImage& surface() const { return show_.surface(); }
    QTimer* timer(int k) { return timers_[size_t(k)]; }

    // The tick handler of all four timers.
    void Timer1_Timer(int k);

signals:
    void changed();

private:
    void startTimers();

    BannerShow show_;
    std::array<QTimer*, BannerShow::kTransitions> timers_{};
};
