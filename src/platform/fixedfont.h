// The fixed-pitch font of reports, report boxes and reference tables. The
// reports lay out their columns counting a Chinese character (and a box or
// other full-width character) as two columns and an ASCII character as one,
// so the font must draw them exactly so.
#pragma once

#include <QFont>
#include <QString>

// The family reports are written for; installed with the program.
QString fixedPitchFamily();

// That family at `pointSize`, or the closest installed fixed-pitch CJK font
// when it is missing.
QFont fixedPitchFont(qreal pointSize = 10);
