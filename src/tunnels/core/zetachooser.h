// The local-loss coefficient chooser of the tunnel window without its
// widgets: the 22 handbook fittings, the formulas of the eight that compute
// their coefficient from parameters, the reading of the radial-gate chart,
// and the running sum "Σζ=" that the user builds by ticking fittings. The
// frame (frmzetachooser.h) shows this state and forwards the user's actions.
// QtCore only.
//
// The sum lives in the label text, as the user sees it: the part of it that
// does not belong to the current fitting is `base`; while a fitting's old
// value (the one it had when it was chosen) is still inside the base,
// `atChoice` holds it, and the first change of the fitting's value takes it
// out. So the sum accumulates the three-decimal values the label showed.
#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zeta {

constexpr int FittingCount = 22;
constexpr int RadialGate = 13;

// The parameter labels of fitting `type` in screen order ("A1=", "A2=" ...);
// empty for a fitting whose coefficient is typed.
QStringList parameterLabels(int type);

// The coefficient of a parametrised fitting from its parameter texts (in the
// order of parameterLabels), three decimals with the regional grouping;
// false when a text is not a number or the formula has no value there (a
// zero denominator, a negative base under a fractional power).
bool fittingZeta(int type, const QStringList& params, QString& zeta);

// The radial-gate chart: the picture's coordinates (x right, y up) span
// x -2 .. 1.5 and y -0.1 .. 0.4; e/a 0.1 .. 1.0 lies at x -0.046 .. 1.009 and
// zeta 0 .. 0.25 at y -0.021 .. 0.232.
constexpr double ChartLeft = -2, ChartTop = 0.4, ChartRight = 1.5, ChartBottom = -0.1;
float chartEa(double x);
float chartZeta(double y);
// The read-out "e/a, ζ" with three decimals, ungrouped.
QString chartReadout(double x, double y);
// The four curves of the chart (c/a 1.2, 1.4, 1.6, 1.8) as e/a, zeta points,
// sketched from the handbook's description.
QVector<QVector<QPointF>> chartCurves();

class Chooser {
public:
    Chooser();

    QString label() const { return m_label; }          // "Σζ=..."
    int current() const { return m_current; }
    bool ticked(int type) const { return m_ticked.value(type); }
    QString zetaText(int type) const { return m_zeta.value(type); }
    QString paramText(int type, int k) const { return m_params.value(type).value(k); }
    bool anyTicked() const;

    // The user chooses fitting `type` in the list.
    void choose(int type);
    // The current fitting's tick box is ticked or cleared.
    void setTicked(bool on);
    // The current fitting's zeta box now holds `text` (typed or written).
    void setZetaText(const QString& text);
    // Parameter `k` of fitting `type` now holds `text`: the fitting's
    // coefficient is computed again when the formula has a value.
    void setParamText(int type, int k, const QString& text);
    // A click on the radial-gate chart at picture height y: the zeta read
    // there goes into the fitting's box only while it is ticked.
    void chartClick(double y);
    // "返回": the sum to hand back (ungrouped), empty when nothing is ticked;
    // the chooser is reset (nothing ticked, every box "0", zero sum).
    QString finish();

private:
    void zetaChanged();
    QString m_label = QStringLiteral("Σζ=0");
    float m_base = 0;       // the sum without the current fitting
    float m_atChoice = 0;   // the current fitting's value when chosen, still in m_base
    int m_current = 0;
    QVector<bool> m_ticked;
    QStringList m_zeta;
    QVector<QStringList> m_params;
};

}  // namespace zeta
