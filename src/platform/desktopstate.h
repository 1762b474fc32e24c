// What the kit's desktop helpers remember across windows: the reference tip
// armed last, the owner-drawn balloon tips that are alive, and the grid the
// mouse wheel scrolls. One instance lives for the whole run (desktop());
// tests start from a fresh one with resetDesktopState().
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

class cTooltip;

// One owner-drawn balloon tip: the tip window and the handler it replaced.
struct TipWindowRec {
    QPointer<QObject> TipHwnd;
    QPointer<QObject> TipOldProc;
};

struct DesktopState {
    std::shared_ptr<cTooltip> SharedTooltip;
    std::vector<TipWindowRec> TipWindows;
    int32_t TipWindowCount = 0;
    QPointer<QObject> WheelGrid;
};

DesktopState& desktop();
void resetDesktopState();
