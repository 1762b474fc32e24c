// The transition-loss table as the siphon and transition windows show it:
// the frame Frame7 with the caption Label17, the read-only grid MSFlexGrid5
// and the note Label2 (data in jbdlosstable.h). Built once here for both.
#pragma once

class QFrame;
class QWidget;

// The panel, with mouse tracking on (the siphon window swaps its diagram
// while the mouse moves over it).
QFrame* createLossTablePanel(QWidget* parent);
