#include "tunnels/core/gatetables.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"

namespace gatetables {

QString planeCaption() { return QStringLiteral("表7-1-4  平板闸门水流收缩系数"); }
QString radialCaption() { return QStringLiteral("表7-1-5  弧形闸门水流收缩系数"); }

const QStringList& planeTable()
{
    static const QStringList t{
        "e/a", "0.1",   "0.2",   "0.3",     //
        "ε",   "0.615", "0.620", "0.625",   //
        "e/a", "0.4",   "0.5",   "0.6",     //
        "ε",   "0.630", "0.645", "0.660",   //
        "e/a", "0.7",   "0.8",   "0.9",     //
        "ε",   "0.690", "0.750", "0.810",
    };
    return t;
}

const QStringList& radialTable()
{
    // The 0.712 at e/a 0.20, c/a 1.80 stands as the handbook prints it.
    static const QStringList t{
        "",     "1.20",  "1.40",  "1.60",  "1.80",   //
        "0.10", "0.700", "0.725", "0.800", "0.870",  //
        "0.20", "0.700", "0.720", "0.770", "0.712",  //
        "0.30", "0.695", "0.720", "0.747", "0.775",  //
        "0.40", "0.690", "0.715", "0.732", "0.755",  //
        "0.50", "0.690", "0.715", "0.730", "0.745",  //
        "0.60", "0.700", "0.720", "0.730", "0.741",  //
        "0.70", "0.715", "0.725", "0.735", "0.745",  //
        "0.80", "0.740", "0.750", "0.762", "0.770",  //
        "0.90", "0.800", "0.805", "0.805", "0.810",
    };
    return t;
}

bool isPlaneCoefficient(int row, int col)
{
    return row >= 0 && row < PlaneRows && row % 2 == 1 && col >= 1 && col < PlaneCols;
}

bool isRadialCoefficient(int row, int col)
{
    return row >= 1 && row < RadialRows && col >= 1 && col < RadialCols;
}

bool ratioLabel(const QString& prefix, const QString& numerator, const QString& denominator,
                QString& label)
{
    float num = 0, den = 0;
    if (!parseNumber(numerator, num) || !parseNumber(denominator, den) || den == 0)
        return false;
    label = prefix + numfmt::f3(num / den);
    return true;
}

}  // namespace gatetables
