#include "channels/frmsmx.h"

#include "channels/smxpictures.h"
#include "platform/captions.h"
#include "platform/windowkeeper.h"

#include <QLabel>
#include <QPixmap>
#include <QSpinBox>

FrmSMX::FrmSMX(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSMX"));
    setWindowTitle(QStringLiteral("棱柱形渠道恒定渐变流水面曲线类型"));
    keepWindow(this);   // read in order, fitted to the screen, as every window is

    // All five pictures lie at the same spot; the counter picks the one seen.
    const QRect spot(8, 0, 266, 167);
    for (int k = 0; k < kProfilePictureCount; ++k) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("ImgSMX(%1)").arg(k));
        img->setGeometry(spot);
        img->setAlignment(Qt::AlignCenter);
        img->setStyleSheet(QStringLiteral("background: black;"));
        img->setPixmap(QPixmap::fromImage(profileTypePicture(k)));
        images_[size_t(k)] = img;
    }

    upDown_ = new QSpinBox(this);
    upDown_->setObjectName(QStringLiteral("UpDown1"));
    upDown_->setRange(0, kProfilePictureCount - 1);
    upDown_->setValue(0);
    upDown_->setWrapping(false);
    upDown_->setToolTip(QStringLiteral("查看上一幅或下一幅"));
    nameByTip(upDown_);
    upDown_->setGeometry(spot.right() - 59, spot.bottom() + 8, 60, 24);
    connect(upDown_, qOverload<int>(&QSpinBox::valueChanged), this, &FrmSMX::UpDown1_Change);

    setFixedSize(spot.right() + 9, spot.bottom() + 40);
    // Open on the picture that matches the counter.
    UpDown1_Change(upDown_->value());
}

void FrmSMX::UpDown1_Change(int value)
{
    if (value < 0 || value >= kProfilePictureCount)
        return;
    for (int k = 0; k < kProfilePictureCount; ++k)
        images_[size_t(k)]->setVisible(k == value);
}
