// The profile-type picture viewer: five reference pictures of the
// water-surface profile types of prismatic channels, paged with an up-down
// counter. The open-channel window opens a fresh one modally each time, so
// it always starts on the first picture:
//     FrmSMX viewer(this);
//     viewer.exec();
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QSpinBox;

class FrmSMX : public QDialog {
    Q_OBJECT
public:
    explicit FrmSMX(QWidget* parent = nullptr);

    QLabel* ImgSMX(int index) const { return images_.at(size_t(index)); }
    QSpinBox* UpDown1() const { return upDown_; }

    // The counter's change handler: shows picture `value` and hides the
    // other four. A value outside 0 to 4 changes nothing.
    void UpDown1_Change(int value);

private:
    std::array<QLabel*, 5> images_{};
    QSpinBox* upDown_ = nullptr;
};
