// A tooltip for a window's controls: a plain rectangular tip (multi-line
// text, no ampersand processing) that shows when the mouse rests on a
// control added to it and hides after a while, on a click or when the mouse
// leaves.
//
// Use: make one object (often kept in desktop().SharedTooltip), Create() it with
// the window as owner, set MaxWidth, VisibleTime and DelayTime, then
// AddControl() each control with its text. The tip window belongs to the
// owner: it lives until Destroy() or until the owner is deleted, also when
// this object is released earlier.
#pragma once

#include <QPointer>
#include <QString>

class QWidget;
class TooltipWindow;

class cTooltip {
public:
    cTooltip() = default;
    cTooltip(const cTooltip&) = delete;
    cTooltip& operator=(const cTooltip&) = delete;
    ~cTooltip() = default; // leaves the tip window to its owner

    // Maximum width of a tip in pixels (300 until set). Set before Create it
    // takes effect when Create runs; set afterwards, at once.
    void MaxWidth(int lngMaxWidth);
    // How long (ms) a tip stays shown; 0 before Create.
    int VisibleTime() const;
    // Clamped to 0..32767. No effect before Create.
    void VisibleTime(int lngTime);
    // How long (ms) the mouse must rest before the tip shows; 0 before Create.
    int DelayTime() const;
    // Clamped to 0..32767. No effect before Create.
    void DelayTime(int lngTime);

    // Creates the tip window with `owner` as its owner.
    void Create(QWidget* owner);
    // Destroys the tip window.
    void Destroy();
    // Gives `ctlTool` the tip `strCaption`, shown centred below the control
    // when `blnCenterTip` is true, otherwise at the mouse position. False (and
    // nothing added) without a control or before Create.
    bool AddControl(QWidget* ctlTool, const QString& strCaption, bool blnCenterTip);

    // The tip window (nullptr before Create and after Destroy) and the
    // maximum width it applies (0 without a tip window).
    QWidget* tipWindow() const;
    int appliedMaxWidth() const;

private:
    QPointer<TooltipWindow> m_tip;
    int m_maxTipWidth = 300;
};
