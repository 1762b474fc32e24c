// The pictures of the weir-flow calculator, drawn in code: the ten diagrams
// of its diagram frame and the icons of its small buttons beside the grid.
// QtGui only.
#pragma once

#include <QImage>
#include <QString>

namespace yl {

// Diagram pictures, 558 × 327 pixels, black line drawings on white:
// 0 the four kinds of weir flow by crest thickness; 1 broad-crested flow
// through a sluice and through a culvert; 2 the WES standard profile; 3 the
// Creager-Ofitserov profile with the sketch of its crest; 4 free and
// submerged broad-crested flow and the polyline low weir sections I to III;
// 5 the downstream connection regimes of a WES weir; 6 the hump weir
// profiles; 7 pier-head shapes with a section and a plan; 8 abutment shapes
// with their coefficients ξk; 9 the trapezoidal weir with notch and
// comb-tooth outflow.
QImage diagramPicture(int index);
// What diagram `index` shows, as a screen reader names it, and the values
// it holds as text (empty where it holds none).
QString diagramName(int index);
QString diagramText(int index);
constexpr int DiagramCount = 10;
constexpr int DiagramWidth = 558;
constexpr int DiagramHeight = 327;

// Button icons, 18 × 16 pixels.
enum class IconKind {
    Diagram,  // a small weir: the weir-type diagrams (Cmd3)
    Shapes,   // pier and abutment shapes (Cmd2, Cmd4)
    Compute,  // a coefficient to compute or look up (Cmd5 to Cmd8)
};
QImage buttonIcon(IconKind kind);

}  // namespace yl
