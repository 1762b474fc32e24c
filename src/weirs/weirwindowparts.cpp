/*
 * Builds the picture buttons and the floating diagram frame shared by the two weir windows. The
 * frame's pictures all stand in one rectangle, start hidden and are drawn lazily. showPicture
 * raises the frame, hides each picture and then shows the one asked for, so at most one is visible
 * at a time.
 */
#include "weirs/weirwindowparts.h"

#include "platform/lazypicture.h"
#include "platform/namedcontrol.h"
#include "platform/paramgrid.h"
#include "platform/pictureoverlay.h"
#include "platform/twips.h"
#include "weirs/core/ylparams.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

QToolButton* weirIconButton(QWidget* parent, const char* name, const QString& tip, yl::IconKind icon,
                            int heightTwips)
{
    QToolButton* b =
        makeCellButton(parent, QString::fromUtf8(name), tip, QStyle::SP_FileIcon, 300, heightTwips);
    // The standard icon makeCellButton sets is replaced by the drawn one for `icon`.
    b->setIcon(QIcon(QPixmap::fromImage(yl::buttonIcon(icon))));
    return b;
}

WeirDiagramFrame::WeirDiagramFrame(QWidget* window, const Geometry& g, int count,
                                   const std::function<QImage(int)>& draw, int counterMax)
    : QGroupBox(QStringLiteral("示意图"), window)
{
    setObjectName(QStringLiteral("FraPIC"));
    setGeometry(twipRect(g.frame.x(), g.frame.y(), g.frame.width(), g.frame.height()));
    setToolTip(yl::diagramFrameTip());
    setAutoFillBackground(true);
    for (int k = 0; k < count; ++k) {
        // The lambda keeps its own copy of `draw` and of k, so each label draws its own index
        // whenever it first needs its image.
        QLabel* img = new LazyPicture(this, [draw, k] { return draw(k); });
        img->setObjectName(QStringLiteral("ImgTU(%1)").arg(k));
        img->setGeometry(twipRect(g.picture.x(), g.picture.y(), g.picture.width(), g.picture.height()));
        img->setScaledContents(true);
        img->setToolTip(yl::diagramFrameTip());
        img->hide();
        m_pictures << img;
    }
    m_counter = named<QSpinBox>(this, "UpDown1");
    m_counter->setGeometry(twipRect(g.counter.x(), g.counter.y(), g.counter.width(), g.counter.height()));
    m_counter->setRange(0, counterMax);
    hide();
    // Closed by a click or by Esc, Enter or Space.
    makePictureOverlay(this);
}

void WeirDiagramFrame::showPicture(int k, bool withCounter)
{
    show();
    raise();
    m_counter->setVisible(withCounter);
    for (QLabel* img : m_pictures)
        img->hide();
    // picture(k) yields nullptr for an index outside the list, which leaves the frame showing with
    // no picture.
    if (QLabel* img = picture(k)) {
        img->show();
        img->raise();
    }
}
