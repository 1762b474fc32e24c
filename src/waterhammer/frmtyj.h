// The surge-chamber calculator "调压室": water-level oscillation in the
// surge chamber of a headrace tunnel for four chamber types (差动式, 阻抗式,
// 圆筒式, 双室式). The main window opens it afresh for a type; the type comes
// from the factory and stays the window's own for its whole life.
#pragma once

#include "platform/calcframe.h"

#include <QWidget>

class ParamGrid;
class QGroupBox;
class QLabel;

class FrmTYJ : public QWidget {
    Q_OBJECT
public:
    explicit FrmTYJ(int type, QWidget* parent = nullptr);

    int chamberType() const { return m_type; }
    RunOutcome outcome() const { return m_frame.outcome(); }

    void CmdCAL1_Click();
    void CmdOpen_Click();
    // Sizes the flow rows by the count (a change of the grid's selection).
    void MSFlexGrid1_SelChange();
    // Writes an open edit back into the cell it was opened on and hides it.
    void MSFlexGrid1_Scroll();

private:
    void buildControls();
    void Form_Load();
    void sizeFlowRows(const QString& countText);
    QStringList labels() const;
    QStringList cells() const;

    int m_type;
    CalcFrame m_frame;
    ParamGrid* MSFlexGrid1 = nullptr;
    QGroupBox* FraPic = nullptr;
    QLabel* ImgS[5] = {};
    bool m_sizing = false;
};
