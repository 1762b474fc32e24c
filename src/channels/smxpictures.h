// The five reference pictures of the water-surface profile types of steady
// gradually varied flow in prismatic channels, one per bed-slope family:
// 0 mild (i < ik), 1 steep (i > ik), 2 critical (i = ik), 3 horizontal
// (i = 0), 4 adverse (i < 0). White line drawings on black with their labels,
// 265 x 165 pixels each.
#pragma once

#include <QImage>

constexpr int kProfilePictureCount = 5;

QImage profileTypePicture(int index);
