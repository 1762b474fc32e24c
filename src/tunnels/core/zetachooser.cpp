#include "tunnels/core/zetachooser.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"

#include <cmath>

namespace zeta {

namespace {

constexpr double Pi = 3.1415927;

// A number a box or the label holds; digit grouping is allowed, and a text
// holding no number counts as 0.
float numberIn(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    float v = 0;
    return parseNumber(t, v) ? v : 0.0f;
}

bool numberOf(const QString& text, double& v)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return parseNumber(t, v);
}

QString sumText(double v) { return QStringLiteral("Σζ=") + numfmt::fixed(v, 3, true); }

// The number after "Σζ=".
float labelNumber(const QString& label) { return numberIn(label.mid(3)); }

}  // namespace

QStringList parameterLabels(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 3:
        return {"A1=", "A2="};
    case 4:
        return {"A1=", "A2=", "k="};
    case 5:
        return {"k1=", "k2="};
    case 8:
        return {"d=", "R=", "θ="};
    case 9:
        return {"θ="};
    case 16:
        return {"s=", "b=", "β=", "α="};
    default:
        return {};
    }
}

bool fittingZeta(int type, const QStringList& params, QString& zeta)
{
    const int n = parameterLabels(type).size();
    if (n == 0)
        return false;
    QVector<float> p(n);
    for (int k = 0; k < n; ++k)
        if (!parseNumber(params.value(k), p[k]))
            return false;
    double z = 0;
    switch (type) {
    case 0:   // sudden expansion, and the exit into a channel
    case 3: {
        const double r = 1.0 - double(p[0]) / p[1];
        z = r * r;
        break;
    }
    case 1:
        z = 0.5 * (1.0 - double(p[1]) / p[0]);
        break;
    case 4: {
        const double r = double(p[1]) / p[0] - 1.0;
        z = double(p[2]) * r * r;
        break;
    }
    case 5:
        z = float(p[0] * p[1]);
        break;
    case 8:
        z = (0.131 + 0.1632 * std::pow(double(p[0]) / p[1], 3.5)) * std::pow(p[2] / 90.0, 0.5);
        break;
    case 9: {
        const double s = std::sin(p[0] * Pi / 360);
        z = 0.946 * s * s + 2.05 * s * s * s * s;
        break;
    }
    case 16:
        z = p[2] * std::pow(double(p[0]) / p[1], 4.0 / 3.0) * std::sin(p[3] * Pi / 180);
        break;
    default:
        return false;
    }
    if (!std::isfinite(z))
        return false;
    zeta = numfmt::fixed(z, 3, true);
    return true;
}

float chartEa(double x) { return float(0.1 + 0.9 * (x + 0.046) / (1.009 + 0.046)); }
float chartZeta(double y) { return float(0.25 * (y + 0.021) / (0.232 + 0.021)); }

QString chartReadout(double x, double y)
{
    return numfmt::fixed(chartEa(x), 3, false) + QStringLiteral(", ") + numfmt::fixed(chartZeta(y), 3, false);
}

QVector<QVector<QPointF>> chartCurves()
{
    // Each curve rises from 0 at e/a 0.15 to its peak near e/a 0.4 and falls
    // back to 0 at e/a 1.0: a half sine up, a half cosine down.
    const double peaks[] = {0.11, 0.13, 0.155, 0.18};
    QVector<QVector<QPointF>> out;
    for (double peak : peaks) {
        QVector<QPointF> c;
        for (int k = 0; k <= 85; ++k) {
            const double ea = 0.15 + k * 0.01;
            double z;
            if (ea <= 0.4)
                z = peak * std::sin((ea - 0.15) / 0.25 * Pi / 2);
            else
                z = peak * 0.5 * (1 + std::cos((ea - 0.4) / 0.6 * Pi));
            c << QPointF(ea, z);
        }
        out << c;
    }
    return out;
}

Chooser::Chooser() : m_ticked(FittingCount, false), m_params(FittingCount)
{
    for (int t = 0; t < FittingCount; ++t) {
        m_zeta << QStringLiteral("0");
        for (int k = 0; k < parameterLabels(t).size(); ++k)
            m_params[t] << QStringLiteral("0");
    }
}

bool Chooser::anyTicked() const { return m_ticked.contains(true); }

void Chooser::choose(int type)
{
    if (type < 0 || type >= FittingCount)
        return;
    m_current = type;
    m_base = labelNumber(m_label);
    m_atChoice = numberIn(m_zeta[type]);
}

void Chooser::zetaChanged()
{
    if (m_atChoice > 0) {
        m_label = sumText(double(m_base) - m_atChoice);
        m_base = labelNumber(m_label);
        m_atChoice = 0;
    }
    double z = 0;
    if (numberOf(m_zeta[m_current], z))
        m_label = sumText(z + m_base);
}

void Chooser::setZetaText(const QString& text)
{
    m_zeta[m_current] = text;
    zetaChanged();
}

void Chooser::setTicked(bool on)
{
    const int t = m_current;
    if (m_ticked[t] == on)
        return;
    m_ticked[t] = on;
    if (on) {
        m_label = sumText(double(numberIn(m_zeta[t])) + m_base);
        QString z;
        if (fittingZeta(t, m_params[t], z))
            setZetaText(z);
    } else {
        setZetaText(QStringLiteral("0"));
    }
}

void Chooser::setParamText(int type, int k, const QString& text)
{
    if (type < 0 || type >= FittingCount || k < 0 || k >= m_params[type].size())
        return;
    m_params[type][k] = text;
    QString z;
    if (!fittingZeta(type, m_params[type], z))
        return;
    if (type == m_current) {
        setZetaText(z);
    } else {
        // Only the shown fitting's boxes can change; kept for completeness.
        m_zeta[type] = z;
    }
}

void Chooser::chartClick(double y)
{
    if (m_current != RadialGate || !m_ticked[RadialGate])
        return;
    const float z = float(std::round(double(chartZeta(y)) * 1000) / 1000);
    setZetaText(numfmt::fixed(z, 3, false));
}

QString Chooser::finish()
{
    QString out;
    if (anyTicked()) {
        out = m_label.mid(3);
        out.remove(QLatin1Char(','));
    }
    m_label = QStringLiteral("Σζ=0");
    m_base = 0;
    m_atChoice = 0;
    for (int t = 0; t < FittingCount; ++t) {
        m_zeta[t] = QStringLiteral("0");
        m_ticked[t] = false;
    }
    return out;
}

}  // namespace zeta
