// The local-loss coefficient chooser of the tunnel window ("FraZita"): the
// list of 22 fittings, the picture of the chosen one with its tick box, its
// zeta box and parameter boxes, the running sum "Σζ=" and "返回". The state
// and the arithmetic are zeta::Chooser's; this frame shows them and passes
// the user's actions on. On "返回" it hands the sum to the window, which
// writes it into the zeta cell of the segment row that opened it.
#pragma once

#include "tunnels/core/zetachooser.h"

#include <QGroupBox>
#include <QVector>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

// The radial-gate picture: follows the pointer with a red cross and reports
// the pointer and clicks in the chart's own coordinates.
class RadialChartPicture : public QWidget {
    Q_OBJECT
public:
    explicit RadialChartPicture(QWidget* parent);
    QSize sizeHint() const override;
    // Where the cross stands, in chart coordinates (none before the pointer
    // came over the picture).
    bool hasCross() const { return m_hasCross; }
    QPointF cross() const { return m_cross; }

signals:
    void pointerMoved(double x, double y);
    void pressed(double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QPointF toChart(QPointF px) const;
    QImage m_picture;  // drawn when first painted
    bool m_hasCross = false;
    QPointF m_cross;
};

class ZetaChooserFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit ZetaChooserFrame(QWidget* parent);

    const zeta::Chooser& chooser() const { return m_chooser; }
    float interpX() const { return m_interpX; }   // the value read off the chart

    // Handlers, public so that the window and the tests run what a user runs.
    void CboZita_Click();
    void CheckZita_Click(int index);
    void TxtZita_Change(int index);
    void Params_Change(int type, int k);
    void PicZita_MouseMove(double x, double y);
    void PicZita_MouseDown(double x, double y);
    void CmdZita_Click();

signals:
    // "返回": the sum to write, empty when nothing was ticked.
    void returned(const QString& sum);

private:
    // Makes the controls of fitting t's page, the first time it is chosen.
    void buildPage(int t);
    void refresh();

    zeta::Chooser m_chooser;
    float m_interpX = 0;
    QComboBox* CboZita = nullptr;
    QLabel* LblZita = nullptr;
    QLabel* Label25 = nullptr;
    QPushButton* CmdZita = nullptr;
    QStackedLayout* m_pages = nullptr;
    std::array<QWidget*, zeta::FittingCount> m_page{};
    std::array<QCheckBox*, zeta::FittingCount> CheckZita{};
    std::array<QLineEdit*, zeta::FittingCount> TxtZita{};
    std::array<QVector<QLineEdit*>, zeta::FittingCount> m_params;
    bool m_refreshing = false;
};
