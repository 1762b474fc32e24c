// The frame of the gate contraction tables ("Frame7") of the tunnel window:
// the plane-gate table, the radial-gate table under its drawn diagonal
// header, the gate-hole height a and pivot height c boxes with the e/a and
// c/a labels, and "返回". A click on a coefficient hands it to the window
// (which writes it into the eps row); any other cell hands back nothing.
#pragma once

#include <QFrame>
#include <functional>

class ParamGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class GateTablesFrame : public QFrame {
    Q_OBJECT
public:
    // `gateOpening` gives the text of the gate-opening row when a is typed.
    GateTablesFrame(QWidget* parent, std::function<QString()> gateOpening);

    // Handlers, public so that the window and tests run what a user runs.
    void Text9_Change();
    void Text10_Change();
    void MSFlexGrid5_Click(int row, int col);
    void MSFlexGrid6_Click(int row, int col);
    void Cmd5_Click();
    // The parameter grid's editor changed: e/a follows its value.
    void followEditor(const QString& text);

signals:
    void coefficientPicked(const QString& text);
    void returned();

private:
    std::function<QString()> m_gateOpening;
    ParamGrid* MSFlexGrid5 = nullptr;
    ParamGrid* MSFlexGrid6 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLabel* Label15 = nullptr;   // e/a=
    QLabel* Label18 = nullptr;   // c/a=
    QPushButton* Cmd5 = nullptr;
    int m_tableRow = -1, m_tableCol = -1;   // the table cell clicked last
};
