// Schematics of the four surge-chamber types for the window's "示意图":
// differential chamber (riser in an outer chamber), throttled chamber,
// simple cylindrical shaft, double chamber (upper and lower chamber on a
// shaft). Each carries the type's name under it.
#pragma once

#include <QImage>

namespace surge {

QImage chamberSketch(int type);

} // namespace surge
