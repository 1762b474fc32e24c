// The sketch of the natural-river window: a surveyed cross-section in X–Y
// axes with its terrain points, the bed segments S, the level Z and the
// vertical strips W that the section elements add up. QtGui only.
#pragma once

#include <QImage>

QImage hdSectionSketch();
// Its size, known before it is drawn.
QSize hdSectionSketchSize();
