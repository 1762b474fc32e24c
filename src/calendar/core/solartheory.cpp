#include "calendar/core/solartheory.h"

#include <array>
#include <cmath>

namespace solar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kArcsec = kDeg / 3600.0;
constexpr double kJ2000 = 2451545.0;

// One periodic term A cos(B + C tau), tau in Julian millennia from J2000.
struct Term {
    double a, b, c;
};

// Earth, heliocentric ecliptic longitude L (units of 1e-8 rad).
const Term kL0[] = {
    {175347046, 0, 0}, {3341656, 4.6692568, 6283.0758500}, {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849}, {3418, 2.8289, 3.5231}, {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194}, {2343, 6.1352, 3930.2097}, {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910}, {1199, 1.1096, 1577.3435}, {990, 5.233, 5884.927},
    {902, 2.045, 26.298}, {857, 3.508, 398.149}, {780, 1.179, 5223.694},
    {753, 2.533, 5507.553}, {505, 4.583, 18849.228}, {492, 4.205, 775.523},
    {357, 2.920, 0.067}, {317, 5.849, 11790.629}, {284, 1.899, 796.298},
    {271, 0.315, 10977.079}, {243, 0.345, 5486.778}, {206, 4.806, 2544.314},
    {205, 1.869, 5573.143}, {202, 2.458, 6069.777}, {156, 0.833, 213.299},
    {132, 3.411, 2942.463}, {126, 1.083, 20.775}, {115, 0.645, 0.980},
    {103, 0.636, 4694.003}, {102, 0.976, 15720.839}, {102, 4.267, 7.114},
    {99, 6.21, 2146.17}, {98, 0.68, 155.42}, {86, 5.98, 161000.69},
    {85, 1.30, 6275.96}, {85, 3.67, 71430.70}, {80, 1.81, 17260.15},
    {79, 3.04, 12036.46}, {75, 1.76, 5088.63}, {74, 3.50, 3154.69},
    {74, 4.68, 801.82}, {70, 0.83, 9437.76}, {62, 3.98, 8827.39},
    {61, 1.82, 7084.90}, {57, 2.78, 6286.60}, {56, 4.39, 14143.50},
    {56, 3.47, 6279.55}, {52, 0.19, 12139.55}, {52, 1.33, 1748.02},
    {51, 0.28, 5856.48}, {49, 0.49, 1194.45}, {41, 5.37, 8429.24},
    {41, 2.40, 19651.05}, {39, 6.17, 10447.39}, {37, 6.04, 10213.29},
    {37, 2.57, 1059.38}, {36, 1.71, 2352.87}, {36, 1.78, 6812.77},
    {33, 0.59, 17789.85}, {30, 0.44, 83996.85}, {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
const Term kL1[] = {
    {628331966747.0, 0, 0}, {206059, 2.678235, 6283.075850}, {4303, 2.6351, 12566.1517},
    {425, 1.590, 3.523}, {119, 5.796, 26.298}, {109, 2.966, 1577.344},
    {93, 2.59, 18849.23}, {72, 1.14, 529.69}, {68, 1.87, 398.15},
    {67, 4.41, 5507.55}, {59, 2.89, 5223.69}, {56, 2.17, 155.42},
    {45, 0.40, 796.30}, {36, 0.47, 775.52}, {29, 2.65, 7.11},
    {21, 5.34, 0.98}, {19, 1.85, 5486.78}, {19, 4.97, 213.30},
    {17, 2.99, 6275.96}, {16, 0.03, 2544.31}, {16, 1.43, 2146.17},
    {15, 1.21, 10977.08}, {12, 2.83, 1748.02}, {12, 3.26, 5088.63},
    {12, 5.27, 1194.45}, {12, 2.08, 4694.00}, {11, 0.77, 553.57},
    {10, 1.30, 6286.60}, {10, 4.24, 1349.87}, {9, 2.70, 242.73},
    {9, 5.64, 951.72}, {8, 5.30, 2352.87}, {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
};
const Term kL2[] = {
    {52919, 0, 0}, {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152},
    {27, 0.05, 3.52}, {16, 5.19, 26.30}, {16, 3.68, 155.42},
    {10, 0.76, 18849.23}, {9, 2.06, 77713.77}, {7, 0.83, 775.52},
    {5, 4.66, 1577.34}, {4, 1.03, 7.11}, {4, 3.44, 5573.14},
    {3, 5.14, 796.30}, {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69}, {3, 0.31, 398.15}, {3, 2.28, 553.57},
    {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
const Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0}, {17, 5.49, 12566.15},
    {3, 5.20, 155.42}, {1, 4.72, 3.52}, {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
const Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
const Term kL5[] = {{1, 3.14, 0}};

// Earth, heliocentric latitude B (1e-8 rad).
const Term kB0[] = {
    {280, 3.199, 84334.662}, {102, 5.422, 5507.553}, {80, 3.88, 5223.69},
    {44, 3.70, 2352.87}, {32, 4.00, 1577.34},
};
const Term kB1[] = {{9, 3.90, 5507.55}, {6, 1.73, 5223.69}};

// Earth-sun distance R (1e-8 AU).
const Term kR0[] = {
    {100013989, 0, 0}, {1670700, 3.0984635, 6283.0758500}, {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849}, {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770}, {542, 4.564, 3930.210}, {472, 3.661, 5884.927},
    {346, 0.964, 5507.553}, {329, 5.900, 5223.694}, {307, 0.299, 5573.143},
    {243, 4.273, 11790.629}, {212, 5.847, 1577.344}, {186, 5.022, 10977.079},
    {175, 3.012, 18849.228}, {110, 5.055, 5486.778}, {98, 0.89, 6069.78},
    {86, 5.69, 15720.84}, {86, 1.27, 161000.69}, {65, 0.27, 17260.15},
    {63, 0.92, 529.69}, {57, 2.01, 83996.85}, {56, 5.24, 71430.70},
    {49, 3.25, 2544.31}, {47, 2.58, 775.52}, {45, 5.54, 9437.76},
    {43, 6.01, 6275.96}, {39, 5.36, 4694.00}, {38, 2.39, 8827.39},
    {37, 0.83, 19651.05}, {37, 4.90, 12139.55}, {36, 1.67, 12036.46},
    {35, 1.84, 2942.46}, {33, 0.24, 7084.90}, {32, 0.18, 5088.63},
    {32, 1.78, 398.15}, {28, 1.21, 6286.60}, {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
const Term kR1[] = {
    {103019, 1.107490, 6283.075850}, {1721, 1.0644, 12566.1517}, {702, 3.142, 0},
    {32, 1.02, 18849.23}, {31, 2.84, 5507.55}, {25, 1.32, 5223.69},
    {18, 1.42, 1577.34}, {10, 5.91, 10977.08}, {9, 1.42, 6275.96}, {9, 0.27, 5486.78},
};
const Term kR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77}, {6, 1.87, 5573.14}, {3, 5.47, 18849.23},
};
const Term kR3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
const Term kR4[] = {{4, 2.56, 6283.08}};

template <size_t N> double series(const Term (&t)[N], double tau)
{
    double s = 0;
    for (const Term& x : t)
        s += x.a * std::cos(x.b + x.c * tau);
    return s;
}

double wrap360(double d)
{
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Delta T (s) at the start of every fifth year from 1900 to 2025: observed
// values. Later years are predictions (see deltaT()).
constexpr std::array<double, 26> kDeltaT = {
    -2.79, 3.86, 10.46, 17.20, 21.16, 23.62, 24.02, 23.93, 24.33, 26.77, 29.15, 31.07, 33.15,
    35.73, 40.18, 45.48, 50.54, 54.34, 56.86, 60.78, 63.83, 64.69, 66.07, 67.64, 69.36, 69.20};

// Mean-year estimate of the terms: minutes after the first term of the year
// and the length of the mean tropical year; a starting point only.
constexpr std::array<double, 24> kMeanMinutes = {
    0,      21208,  42467,  63836,  85337,  107014, 128867, 150921,
    173149, 195551, 218072, 240693, 263343, 285989, 308563, 331033,
    353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758};

} // namespace

double apparentLongitude(double jde)
{
    const double tau = (jde - kJ2000) / 365250.0;
    const double L = (series(kL0, tau) +
                      tau * (series(kL1, tau) +
                             tau * (series(kL2, tau) +
                                    tau * (series(kL3, tau) +
                                           tau * (series(kL4, tau) + tau * series(kL5, tau)))))) /
                     1e8;
    const double B = (series(kB0, tau) + tau * series(kB1, tau)) / 1e8;
    const double R = (series(kR0, tau) +
                      tau * (series(kR1, tau) +
                             tau * (series(kR2, tau) + tau * (series(kR3, tau) + tau * series(kR4, tau))))) /
                     1e8;
    (void)B; // the latitude correction to longitude is below a milli-arc-second
    const double T = tau * 10.0; // Julian centuries
    // Geometric geocentric longitude of the sun, then to the FK5 frame.
    double theta = wrap360(L / kDeg + 180.0);
    theta += -0.09033 / 3600.0;
    // Nutation in longitude (the principal terms; about 0.5").
    const double omega = (125.04452 - 1934.136261 * T + 0.0020708 * T * T) * kDeg;
    const double Ls = (280.4665 + 36000.7698 * T) * kDeg;
    const double Lm = (218.3165 + 481267.8813 * T) * kDeg;
    const double dpsi = -17.20 * std::sin(omega) - 1.32 * std::sin(2 * Ls) - 0.23 * std::sin(2 * Lm) +
                        0.21 * std::sin(2 * omega);
    // Annual aberration.
    const double aberration = -20.4898 / R;
    return wrap360(theta + (dpsi + aberration) / 3600.0);
}

double deltaT(double year)
{
    if (year <= 1900.0)
        return kDeltaT.front();
    if (year < 2025.0) {
        const double x = (year - 1900.0) / 5.0;
        const int i = int(x);
        const double f = x - i;
        return kDeltaT[size_t(i)] * (1 - f) + kDeltaT[size_t(i) + 1] * f;
    }
    // Predictions: the long-term parabola with its correction after 2050,
    // joined linearly to the last observed value.
    auto longTerm = [](double y) {
        const double u = (y - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
    };
    if (year < 2050.0)
        return kDeltaT.back() + (longTerm(2050.0) - kDeltaT.back()) * (year - 2025.0) / 25.0;
    if (year < 2150.0)
        return longTerm(year);
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

double longitudeMoment(double longitude, double guessJde)
{
    constexpr double kRate = 360.0 / 365.2422; // degrees per day, near enough
    double jde = guessJde;
    for (int i = 0; i < 20; ++i) {
        double d = std::fmod(longitude - apparentLongitude(jde), 360.0);
        if (d > 180.0)
            d -= 360.0;
        else if (d <= -180.0)
            d += 360.0;
        jde += d / kRate;
        if (std::fabs(d) < 1e-9)
            break;
    }
    return jde;
}

double termLongitude(int term)
{
    return std::fmod(285.0 + 15.0 * (term - 1), 360.0);
}

double termMomentUT(int year, int term)
{
    // 1900-01-06 02:05, the first term of 1900 by the mean-year count.
    const double base = 2415025.5 + 125.0 / 1440.0;
    const double guess = base + (year - 1900) * 365.2421988 + kMeanMinutes[size_t(term - 1)] / 1440.0;
    const double jde = longitudeMoment(termLongitude(term), guess);
    const double fracYear = year + (term - 0.5) / 24.0;
    return jde - deltaT(fracYear) / 86400.0;
}

QDate computeTermDate(int year, int term)
{
    if (term < 1 || term > 24)
        return {};
    // China Standard Time is UT + 8 h; a civil day starts at JD x.5.
    const double jdCst = termMomentUT(year, term) + 8.0 / 24.0;
    return QDate::fromJulianDay(qint64(std::floor(jdCst + 0.5)));
}

} // namespace solar
