// The pictures of the tunnel window, drawn in code: the five section shapes
// (ImgS), the five entrance head types as small longitudinal sketches
// (ImgS1) and the small button pictures. QtGui only.
#pragma once

#include <QImage>

constexpr int kTunnelSectionPictures = 5;
constexpr int kTunnelEntrancePictures = 5;

// Section shape `index` (the shape list's item): a dimensioned cross-section
// with the water surface at depth h and the shape's name under it.
QImage tunnelSectionPicture(int index);
QSize tunnelSectionPictureSize();

// Entrance head type `index` (the entrance list's item): water surface,
// entrance face and tunnel roof seen from the side.
QImage tunnelEntrancePicture(int index);
QSize tunnelEntrancePictureSize();

// Button pictures: the calculator of the local-loss chooser and the table
// of the contraction coefficients.
enum class TunnelIcon { Calculate, Table };
QImage tunnelIcon(TunnelIcon which);
