// What the calendar control's files share: its fonts, colours and the
// animal names of the zodiac. Used by cncalendar*.cpp only.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

namespace cncal {

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kGreen(0, 192, 0);
inline const QColor kBlack(0, 0, 0);

// The twelve animals, rat first.
const QStringList& animalTexts();
// `base` in a Chinese face at `pixels`.
QFont cjkFont(const QFont& base, int pixels);

} // namespace cncal
