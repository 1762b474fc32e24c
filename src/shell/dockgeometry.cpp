#include "shell/dockgeometry.h"

#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwipsPerPixel = float(TwipsPerPixel);

}  // namespace

AutoHideMove autoHideStep(const QRect& frame, const QRect& screen, const QPoint& pointer,
                          bool leaveAlone, double devicePixelRatio)
{
    AutoHideMove move;
    if (leaveAlone)
        return move;

    // The window's rectangle as the window system reports it: right and
    // bottom lie one past the last pixel of the window.
    const int left = frame.left(), top = frame.top();
    const int right = left + frame.width(), bottom = top + frame.height();

    // Left, Top, Width and Height in twips, measured from the screen origin.
    const float leftT = float(left - screen.left()) * kTwipsPerPixel;
    const float topT = float(top - screen.top()) * kTwipsPerPixel;
    const float widthT = float(frame.width()) * kTwipsPerPixel;
    const float heightT = float(frame.height()) * kTwipsPerPixel;
    const float screenWidthT = float(screen.width()) * kTwipsPerPixel;

    auto atLeft = [&](float newLeftT) {
        return QPoint(screen.left() + twipsToPx(newLeftT), top);
    };
    auto atTop = [&](float newTopT) {
        return QPoint(left, screen.top() + twipsToPx(newTopT));
    };

    const bool inside = left < pointer.x() && pointer.x() < right && top < pointer.y()
                        && pointer.y() < bottom;
    if (inside) {
        // Bring a parked window back so that it overhangs its edge by 10
        // twips: when the pointer leaves it again it parks at once.
        if (topT < 0.0f) {
            move = {AutoHideMove::BringBack, atTop(-10.0f)};
        } else if (leftT < 0.0f) {
            move = {AutoHideMove::BringBack, atLeft(-10.0f)};
        } else if (leftT + widthT >= screenWidthT) {
            move = {AutoHideMove::BringBack, atLeft(screenWidthT - widthT + 10.0f)};
        }
        return move;
    }

    // The top and left edges are recognised within 4 device pixels, the
    // right edge within 4 twips.
    const double topPx = double(top - screen.top()) * devicePixelRatio;
    const double leftPx = double(left - screen.left()) * devicePixelRatio;
    if (topPx <= 4.0) {
        move = {AutoHideMove::Park, atTop(40.0f - heightT)};
    } else if (leftPx <= 4.0) {
        move = {AutoHideMove::Park, atLeft(40.0f - widthT)};
    } else if (leftT + widthT >= screenWidthT - 4.0f) {
        move = {AutoHideMove::Park, atLeft(screenWidthT - 40.0f)};
    }
    return move;
}

QPoint companionDockPosition(const QRect& mainFrame, const QSize& companion, const QRect& available)
{
    const QPoint docked(mainFrame.left() - companion.width(),
                        mainFrame.top() + mainFrame.height() - companion.height());
    if (available.isEmpty())
        return docked;
    // Within [lo, lo + room - size]; the low end wins when it does not fit.
    auto within = [](int at, int lo, int room, int size) { return std::max(lo, std::min(at, lo + room - size)); };
    return QPoint(within(docked.x(), available.left(), available.width(), companion.width()),
                  within(docked.y(), available.top(), available.height(), companion.height()));
}

QPoint mainWindowStartPosition(const QSize& frame, const QRect& available)
{
    const int x = available.left() + std::max(kStartClearance, (available.width() - frame.width()) / 2);
    const int y = available.top() + std::max(kStartClearance, (available.height() - frame.height()) / 2);
    return {x, y};
}
