// The width-depth ratio panel of the open-channel window ("βm、β",
// `Frame3`): the side slope m of the grid, the ratio βm of the hydraulically
// best trapezoid and, for the area ratio α typed in `Text3`, the ratio β of
// the practical-economic section, which "返  回" (`Cmd7`) hands back to the
// grid. It floats over the parameter page, hidden until asked for.
#pragma once

#include <QGroupBox>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class MqfRatioPanel : public QGroupBox {
    Q_OBJECT
public:
    // `readSlope` gives the grid's side-slope text; `handBack` receives β
    // (as the grid should show it) when "返  回" closes a valid panel.
    MqfRatioPanel(QWidget* page, std::function<QString()> readSlope,
               std::function<void(const QString&)> handBack);

    // Shows the panel over the page with every line refreshed.
    void showOver();
    // Refreshes the lines: all of them, or the β line alone (α edited).
    void refresh(bool allLines);
    // "返  回": hides the panel and hands β back when it is valid.
    void returnToGrid();

private:
    std::function<QString()> m_readSlope;
    std::function<void(const QString&)> m_handBack;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Line3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Cmd7 = nullptr;
    bool m_valid = false;   // β may be handed back
    double m_beta = 0;      // β shown last in Label5
};
