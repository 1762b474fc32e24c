// The seven diagrams of the discharge-coefficient window, drawn in code:
// 0 the kinds of weir flow by crest thickness, 1 the entrance edges of the
// broad-crested weir with sill, 2 its wing-wall types without sill, 3 the
// polyline low-weir sections, 4 the hump weir, 5 the WES profile, 6 the
// Creager-Ofitserov profile. The weir-flow window's drawings serve where
// they show the same thing. QtGui only.
#pragma once

#include <QImage>
#include <QString>

namespace wc {

constexpr int DiagramCount = 7;
QImage diagramPicture(int index);
// What diagram `index` shows, as a screen reader names it.
QString diagramName(int index);

}  // namespace wc
