// The controls of the open-channel window's parameter page, built and laid
// out on the calculator frame's input page: the targets (`Frame2`,
// `Opt1(0..6)`), the profile methods (`Frame1`, `Opt(0..1)`), the parameter
// grid (`FraCS`, `MSFlexGrid1`) with its side buttons `Cmd2`..`Cmd6`, the
// section sketches (`FraPic`, `ImgS(0..6)`), the report picture `Pic2` and
// the hidden result table `MSFlexGrid2`. The window wires the handlers.
#pragma once

#include <array>

class CalcFrame;
class ParamGrid;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QWidget;

struct MqfPage {
    QLabel* Pic2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 7> Opt1{};
    QButtonGroup* targets = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    QGroupBox* FraCS = nullptr;
    ParamGrid* MSFlexGrid1 = nullptr;
    QToolButton* Cmd2 = nullptr;
    QToolButton* Cmd3 = nullptr;
    QToolButton* Cmd4 = nullptr;
    QToolButton* Cmd5 = nullptr;
    QToolButton* Cmd6 = nullptr;
    QGroupBox* FraPic = nullptr;
    std::array<QLabel*, 7> ImgS{};
    QTableWidget* MSFlexGrid2 = nullptr;
};

// Builds the page's controls on `frame` of `window` (the grid registered
// with the frame, set up as a label/value grid).
MqfPage buildMqfPage(QWidget* window, CalcFrame& frame);
