// One keeper for every window the program shows: the calculator windows
// (the registry keeps each it loads), the helper windows shown modally
// (runModal(), the lookup window), the kit's dialogs and any dialog a window
// shows itself that asks for it with keepWindow(). A kept window
//   - goes in reading order (readingorder.h) under Tab, and back under
//     Shift+Tab exactly the way Tab came, round from the last stop to the
//     first and back: the keeper moves the focus itself, taking the order
//     from what is shown at each press, so a page changed, a mode switched,
//     a control shown, hidden or disabled needs nothing, and no focus chain,
//     focus proxy or tab control of the window is changed for it;
//   - fits the screen when it is shown (screenfit.h), and scrolls the
//     control that takes the focus into sight;
//   - starts with the focus on its first stop when nothing else was given
//     it.
// A control that takes Tab itself keeps it: a table that moves between its
// cells by Tab, a text area that types it, an editor a table opened.
// Ctrl+Tab and Alt+Tab are left to the control and the desktop.
//
// A part laid over its window (a picture, pictureoverlay.h) can be made a
// round of its own: while the focus is in it, Tab and Shift+Tab go from the
// part itself through its controls in reading order and back, never to the
// controls it covers.
//
// Messages and dialogs (uiservices.h) give the focus back to the control
// that started the action once they are closed, through FocusComesBack.
#pragma once

#include <QPointer>

class QWidget;

// Keeps `window` from now on (see above). Once for a window; more calls
// change nothing.
void keepWindow(QWidget* window);

// Makes `part` a round of its own for Tab and Shift+Tab while it is shown
// and the focus is in it (see above); `part` itself is the round's first
// stop when it takes the focus by Tab.
void keepTabRoundWithin(QWidget* part);

// Moves the focus one stop on (`forward`) or back in the round the focused
// control stands in, as Tab or Shift+Tab does there: for a control that
// lets the user leave by a key of its own (Ctrl+Tab out of a table). False,
// moving nothing, when the focus is in no kept window or part.
bool moveFocusInRound(bool forward);

// While it lives a message box or dialog stands over `parent`'s window.
// When it goes, the control that had the focus at the user's last key
// press or mouse press in that window (the control that started the
// action: "开始计算", a button that opened a dialog) takes the focus back
// if the focus had been moved off it meanwhile (a button disabled while
// its run lasts) and stands where it was left: at once, or as soon as the
// control is enabled again before the program waits for the user's next
// input. As a dialog gives the focus back to what opened it.
class FocusComesBack {
public:
    explicit FocusComesBack(QWidget* parent);
    ~FocusComesBack();
    FocusComesBack(const FocusComesBack&) = delete;
    FocusComesBack& operator=(const FocusComesBack&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_starter;
    QPointer<QWidget> m_left;
};
