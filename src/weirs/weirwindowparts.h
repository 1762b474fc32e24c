// What the two weir windows (weir flow, discharge coefficient) are built
// from besides the kit: the small picture buttons beside their grids and
// the diagram frame "示意图" that lies over the window with its pictures
// ImgTU(k) and the counter UpDown1, hidden again by a click on it or by Esc,
// Enter or Space (a kit's picture overlay).
#pragma once

#include "weirs/ylpictures.h"

#include <QGroupBox>
#include <QImage>
#include <QVector>
#include <functional>

class QLabel;
class QSpinBox;
class QToolButton;

// A picture button beside the grid, `heightTwips` high.
QToolButton* weirIconButton(QWidget* parent, const char* name, const QString& tip, yl::IconKind icon,
                            int heightTwips);

class WeirDiagramFrame : public QGroupBox {
    Q_OBJECT
public:
    struct Geometry {
        QRect frame;    // twips, in the window
        QRect picture;  // twips, in the frame; every picture stands there
        QRect counter;  // twips, in the frame
    };
    // The frame "FraPIC" with pictures ImgTU(0) .. ImgTU(count - 1), each
    // drawn by `draw` when it is first shown, and the counter UpDown1
    // (0 .. counterMax); hidden until a picture is shown.
    WeirDiagramFrame(QWidget* window, const Geometry& g, int count, const std::function<QImage(int)>& draw,
                     int counterMax);

    // Shows the frame over the window with picture `k` alone (none for an
    // index outside the list); the counter stands only `withCounter`.
    void showPicture(int k, bool withCounter);
    QLabel* picture(int k) const { return m_pictures.value(k); }
    int pictureCount() const { return int(m_pictures.size()); }
    QSpinBox* counter() const { return m_counter; }

private:
    QVector<QLabel*> m_pictures;
    QSpinBox* m_counter = nullptr;
};
