// What the kit gives every window for a screen reader, installed once at the
// program's start (and by every test program), before any window exists:
//   - a frame that holds controls (a tab page, a panel of a window) is a
//     panel to a reader. Qt calls a plain QFrame a "border", which a reader
//     over AT-SPI hears as a frame, the role of a window; a reader took the
//     page for the focused control's window, found that "window" not
//     active and said nothing of the controls on it. A frame drawn as a
//     line is a separator. A frame or dialog that is a window of its own
//     keeps Qt's role.
//   - every line edit and spin box answers a reader's text questions at
//     once and whole (textboxaccessible.h).
//   - every list box is heard by its caption and the item it shows
//     (installListAccessibility(), captions.h).
// Interfaces Qt gives for more particular classes (a label, a scroll area,
// a group box, a table) are left as they are.
#pragma once

void installKitAccessibility();
