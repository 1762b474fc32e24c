// The sun's apparent geocentric longitude and the moments of the 24 solar
// terms, from our own truncated planetary series for the Earth (the largest
// periodic terms of the VSOP87 heliocentric solution), the FK5 correction,
// nutation in longitude and annual aberration. Good to about two arc-seconds
// over 1900-2100, i.e. the moment of a term to within a minute.
//
// Times are Julian days. Dynamical time (TT) drives the series; universal
// time (UT) = TT - Delta T from a table of observed and predicted values.
// Nothing here reads the machine's clock or time zone.
#pragma once

#include <QDate>

namespace solar {

// Apparent geocentric ecliptic longitude of the sun, degrees in [0, 360),
// at the dynamical-time Julian day `jde`.
double apparentLongitude(double jde);

// Delta T = TT - UT in seconds for a (fractional) Gregorian year.
double deltaT(double year);

// The dynamical-time Julian day at which the apparent longitude reaches
// `longitude` degrees, found by Newton steps from `guessJde`.
double longitudeMoment(double longitude, double guessJde);

// Longitude of solar term `term` (1 = 小寒 285 deg, 2 = 大寒 300 deg, ...
// 24 = 冬至 270 deg).
double termLongitude(int term);

// The universal-time Julian day of solar term `term` (1..24) of Gregorian
// year `year`.
double termMomentUT(int year, int term);

// The date, in China Standard Time (UTC+8), on which term `term` of `year`
// falls. Computed from the series (no table).
QDate computeTermDate(int year, int term);

} // namespace solar
