// What a user does with the keyboard and mouse in the profile windows:
// typing over a parameter box, clicking a grid cell, typing into the editor
// it floats.
#pragma once

#include "platform/numericedit.h"
#include "platform/paramgrid.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Replaces the box's text by typing, then ends the edit with Enter.
inline void typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

inline void clickGridCell(ParamGrid* g, int row, int col)
{
    g->scrollTo(g->model()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
}

// Clicks the cell, types over the editor floated there, and presses Enter.
inline void typeIntoCell(ParamGrid* g, int row, int col, const QString& text)
{
    clickGridCell(g, row, col);
    ASSERT_TRUE(g->isEditing() && g->editor()->isVisible()) << row << "," << col;
    g->editor()->selectAll();
    QTest::keyClicks(g->editor(), text);
    QTest::keyClick(g->editor(), Qt::Key_Return);
}
