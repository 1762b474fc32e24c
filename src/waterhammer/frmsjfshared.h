// Small helpers the diversion-system window's files share: the names of
// the boxes of a control array and the heights of two-line grid headers.
#pragma once

#include "platform/twips.h"

#include <QString>
#include <QWidget>

namespace sjfwindow {

constexpr int kTableHeaderTwips = 400;

// A header row that shows two lines of the grid's font whole.
inline int twoLineTwips(const QWidget* g) { return pxToTwips(2 * g->fontMetrics().lineSpacing() + 6); }

// "TxtCS(3)": box `index` of array `array`.
inline QString key(const QString& array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

// The label array beside a box array.
inline QString labelArrayOf(const QString& array)
{
    if (array == QLatin1String("Txtfj"))
        return QStringLiteral("Lblfj");
    if (array == QLatin1String("TxtCS1"))
        return QStringLiteral("LblCS1");
    return QStringLiteral("LblCS");
}

} // namespace sjfwindow
