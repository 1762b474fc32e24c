// The fixed texts of the wave run-up window: its input boxes declared once
// (labels by design code, defaults, ranges), its lists, tooltips, status
// texts, the slope-roughness table of its balloon tip and what its small
// calculators take. QtCore only.
#pragma once

#include "platform/core/paramtable.h"
#include "wave/core/waverunup.h"

#include <QString>
#include <QStringList>

namespace wave {

// The input boxes TxtCS(k) by their index k.
constexpr int kBoxDamDepth = 0;   // H, water depth in front of the dam, m
constexpr int kBoxWind = 2;       // V or W, m/s
constexpr int kBoxFetch = 3;      // F or D, m
constexpr int kBoxDepth = 4;      // d or Hm, m
constexpr int kBoxSetupK = 7;     // K
constexpr int kBoxBeta = 8;       // β, degrees
constexpr int kBoxSlope = 10;     // m
constexpr int kBoxKDelta = 11;    // KΔ
constexpr int kBoxObliquity = 14; // β', degrees
// The boxes in the window's order, top to bottom.
QList<int> boxIndices();
// The parameter key of a box: the quantity's symbol ("W", "F", "m" …).
QString boxKey(int box);

// The boxes declared with the labels of `code`.
const ParamTable& boxParams(Code code);
// The label of a box's row under `code` (LblCS).
QString boxLabel(Code code, int box);

QString windowCaption();
QString topicFolder();
QString projectExtension();  // ".prj"

QStringList codeItems();
QStringList dikeFormulaItems();
QStringList damFormulaItems();
QStringList dikeFrequencyItems();  // Cbo4 under the dike code, and Cbo6
QStringList damFrequencyItems();   // Cbo4 under the dam code
QStringList gradeItems();          // Cbo7
QString dikeFrequencyDefault();    // "2"
QString damFrequencyDefault();     // "1"
QString conversionDefault();       // "2"
QString gradeDefault();            // "2  级"
// The run-up frequency a grade gives ("1" or "5").
QString frequencyOfGrade(const QString& grade);

QString conversionLabel(Code code);  // LblCS(22)
QString obliquityTip(Code code);     // TxtCS(14), LblCS(18)
QString betaTip(Code code);          // TxtCS(8)
QString windButtonTip(Code code);    // Cmd2
QString slopeButtonTip(Code code);   // Cmd4
QString slopeBoxTip();
QString frequencyListTip();
QString conversionListTip();
QString obliquityCheckTip();
QString conversionCheckTip();
QString fetchButtonTip();

QString standardStatus();
QString slopeTooSteepStatus();
// Status text and note of a wave formula of the dam code.
QString formulaStatus(Formula f);
QString methodNote(Formula f);

// The balloon tip of Cmd5: the slope roughness factors.
QString roughnessTableText();

// What the small calculators take: each value is refused by its label
// outside the values its formula and the wave run-up window can take, so
// that no helper writes an impossible value into the window's box. Keys:
// "r" a radial length, "mUp", "mDown", "dw", "B" the slope with a berm,
// "Vmean" the mean of the yearly flood-season maxima, "Wz" the wind speed
// at height Z.
const ParamTable& helperParams();

} // namespace wave
