// A picture label whose picture is drawn the first time it is shown, not
// when its window opens: windows that hold a picture for every type or
// fitting show one at a time and most never, and each drawn picture costs
// its pixels (a 700 x 300 picture 0.8 MB) for as long as the window is open.
//
//     auto* img = new LazyPicture(frame, [k] { return diagramPicture(k); });
//     img->setObjectName(QStringLiteral("ImgTU(%1)").arg(k));
//
// Give it the picture's size (setMinimumSize, a geometry or scaled
// contents) where the layout needs it before the picture is drawn.
#pragma once

#include <QImage>
#include <QLabel>
#include <functional>

class LazyPicture : public QLabel {
public:
    LazyPicture(QWidget* parent, std::function<QImage()> draw);

    // Whether the picture has been drawn (it has been shown).
    bool drawn() const { return !m_draw; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::function<QImage()> m_draw;  // emptied once the picture is drawn
};
