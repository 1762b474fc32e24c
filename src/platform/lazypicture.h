// A picture label whose picture is drawn the first time it is shown, not
// when its window opens: windows that hold a picture for every type or
// fitting show one at a time and most never, and each drawn picture costs
// its pixels (a 700 x 300 picture 0.8 MB) for as long as the window is open.
//
//     auto* img = new LazyPicture(frame, [k] { return diagramPicture(k); });
//     img->setObjectName(QStringLiteral("ImgTU(%1)").arg(k));
//
// Where a layout needs the picture's size before it is drawn, give the size
// too: until drawn the label asks the layout for that room, as it will
// with the picture in it. A label placed by a geometry (or with scaled
// contents) needs none.
#pragma once

#include <QImage>
#include <QLabel>
#include <functional>

// A label's picture held in as little memory as shows it unchanged: the
// sketches draw in a few colours and their shades, so most fit a table of
// 256 colours and one byte a pixel instead of four (a 700 x 300 sketch
// 0.2 MB instead of 0.8 MB); one with more colours takes three bytes a
// pixel. A picture with transparent parts is held as it is. A label shows
// them all alike, pixel for pixel.
QPixmap compactPixmap(const QImage& picture);

class LazyPicture : public QLabel {
public:
    LazyPicture(QWidget* parent, std::function<QImage()> draw);
    LazyPicture(QWidget* parent, QSize size, std::function<QImage()> draw);

    // Whether the picture has been drawn (it has been shown).
    bool drawn() const { return !m_draw; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::function<QImage()> m_draw;  // emptied once the picture is drawn
    QSize m_size;                    // the picture's size, where given
};
