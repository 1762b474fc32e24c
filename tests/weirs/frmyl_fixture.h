// The weir-flow window in a given variant on the kit's window fixture.
#pragma once

#include "common/windowfixture.h"
#include "weirs/core/ylparams.h"
#include "weirs/frmyl.h"

#include <QPushButton>
#include <QToolButton>

class YlWindow : public WindowTest<FrmYL> {
protected:
    // Opens the window as the main window does: the variant in the shared
    // cell, then the window made in it.
    void open(int variant)
    {
        prepare();
        cal().WeirVariant = static_cast<int16_t>(variant);
        create(variant);
        ASSERT_NE(grid, nullptr);
    }
    QToolButton* button(const char* name) const { return child<QToolButton>(QString::fromUtf8(name)); }
    void chooseType(int type) { choose(0, type); }
    void chooseType(yl::WeirType type) { choose(0, yl::indexOf(type)); }
    QStringList reportLines() const
    {
        return QString::fromUtf8(fileBytes(QStringLiteral("工程1.txt"))).split(QStringLiteral("\r\n"));
    }
};
