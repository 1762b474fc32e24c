// The resistance calculator's boxes, declared once (labels, defaults,
// ranges), and the reader that checks the boxes of the ticked terms.
// Widget-free.
#pragma once

#include "platform/core/paramtable.h"
#include "waterhammer/core/kresist.h"

#include <QStringList>

namespace kreswin {

QString caption();  // "管道抗力系数K"

// Box keys by box index 0 … 12 (12 is the result box).
const QStringList& boxKeys();
const ParamTable& params();
// The label control's index of each box (the labels were numbered in their
// own order).
int labelIndexOfBox(int box);
// The frame captions of the four terms and the boxes each frame holds.
QString termCaption(int term);
QList<int> termBoxes(int term);
constexpr int kResultBox = 12;
constexpr int kRadiusBox = 0;

// The values of K that a pipe can have (those the single-pipe window takes
// for its K): a K outside them is not handed back.
const ParamRange& resultRange();

// Reads r and the boxes of the ticked terms; the first unusable value is
// named by its label in `in`; no term ticked is refused too.
kres::Input readInput(const ParamValues& values, const bool ticked[kres::kTermCount], InputChecker& in);

}  // namespace kreswin
