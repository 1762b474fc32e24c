// Showing a window modally and waiting until it has closed, as a helper
// window (a lookup, a coefficient calculator) is shown by the window that
// asked for it. The caller's handler goes on after the window was closed or
// destroyed; what the window handed back it reads then.
#pragma once

class QWidget;

// Shows `w` application-modal, kept by the window keeper (windowkeeper.h)
// as every window is, and returns once it is hidden (closed) or deleted. A
// window that is already gone returns at once.
void runModal(QWidget* w);
