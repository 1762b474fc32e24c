// The pictures of the canal-structure windows, drawn in code: the siphon
// diagram (418 x 133), the transition figure shared by the siphon and
// transition windows (362 x 175), and the T-branch junctions for dividing
// and combining flow (300 x 150 each). QtGui only.
#pragma once

#include <QImage>

QImage siphonDiagram();
QImage transitionFigure();
QSize transitionFigureSize();
QImage junctionPicture(bool combining);
