// The valley the dam-break window's tests type in: three reaches, four
// depth-width pairs per section, entered into the real boxes and grids as
// a user would.
#pragma once

#include "platform/paramgrid.h"

#include <QLineEdit>
#include <QTest>
#include <array>

namespace dambreak {

// Types `text` over a box's whole text and leaves it with Enter, or not yet
// (`finish` false).
inline void typeInto(QLineEdit* box, const QString& text, bool finish = true)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (finish)
        QTest::keyClick(box, Qt::Key_Return);
}

// The counts (TxtCS(0) reaches, TxtCS(1) pairs), the depth-width grid
// MSFlexGrid1 and the section grid MSFlexGrid2 of `window`; section s gets
// roughness n[s] and slope[s].
inline void fillValley(QWidget* window, const std::array<const char*, 4>& n = {"0.04", "0.04", "0.04", "0.04"},
                       const std::array<const char*, 4>& slope = {"0.001", "0.001", "0.001", "0.001"})
{
    typeInto(window->findChild<QLineEdit*>(QStringLiteral("TxtCS(0)")), QStringLiteral("3"));
    typeInto(window->findChild<QLineEdit*>(QStringLiteral("TxtCS(1)")), QStringLiteral("4"));
    ParamGrid* widths = window->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
    const char* depths[] = {"1", "3", "6", "10"};
    const char* width[4][4] = {{"400", "500", "600", "700"},
                               {"300", "450", "600", "800"},
                               {"350", "500", "700", "900"},
                               {"400", "600", "800", "1000"}};
    for (int j = 0; j < 4; ++j) {
        widths->setTextMatrix(j + 2, 0, QString::fromLatin1(depths[j]));
        for (int s = 0; s < 4; ++s)
            widths->setTextMatrix(j + 2, s + 1, QString::fromLatin1(width[s][j]));
    }
    ParamGrid* g = window->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid2"));
    const char* xx[] = {"0", "5000", "15000", "30000"};
    for (int s = 0; s < 4; ++s) {
        g->setTextMatrix(1, s + 1, QString::fromLatin1(xx[s]));
        g->setTextMatrix(2, s + 1, QString::fromLatin1(n[size_t(s)]));
        g->setTextMatrix(3, s + 1, QString::fromLatin1(slope[size_t(s)]));
        g->setTextMatrix(4, s + 1, QStringLiteral("8"));
        if (s == 0)
            continue;
        g->setTextMatrix(5, s + 1, QStringLiteral("0.5"));
        g->setTextMatrix(6, s + 1, QStringLiteral("0"));
        g->setTextMatrix(7, s + 1, QStringLiteral("3"));
    }
}

}  // namespace dambreak
