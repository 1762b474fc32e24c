// The pictures of the bridge-opening window, drawn in code: the diagram of
// the opening (longitudinal section and plan) and the picture of the two
// coefficient tables shown in the chart panel. QtGui only.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Longitudinal section (inlet, pier and outlet of the bridge; upstream
// depth h1, normal depth h0 downstream, the rise Δz and the height H) and
// plan (channel width B0, the opening in two halves ½B on either side of a
// pier of thickness d), titled "桥孔布置及水面衔接". White lines on black.
QImage bridgeDiagram();

// The tables of μ1 by the form of the inlet and outlet and of μ2 by the
// shape of the piers and σ = ω/ω1, black on white.
QImage bridgeTablesPicture();
// Its size, known before it is drawn.
QSize bridgeTablesPictureSize();
// What it shows as text a screen reader reads: both tables, row by row.
QString bridgeTablesText();
// Where, in that picture, the heading "σ=ω/ω1" of the σ columns ends: the
// window puts its "=" and the live area ratio right after it.
QRect bridgeSigmaHeadingRect();
// The heading drawn there, "σ=ω/ω1".
QString bridgeSigmaHeading();
