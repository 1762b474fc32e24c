// The fixed tables of the transition-section window: its two cases, the
// parameter rows with the labels and defaults of each case. Pure data.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace jbd {

QString caption();           // "渐变段": window caption, report type, default folder
QString projectExtension();  // ".jbd"

// The case computed: Opt(0) inlet contraction (drop dZ1), Opt(1) outlet
// expansion (rise dZ3). The option's index is what the project file keeps.
enum class TransitionCase { Inlet = 0, Outlet = 1 };
constexpr int optionIndex(TransitionCase c) { return static_cast<int>(c); }
constexpr TransitionCase caseOfOption(int index) { return index == 1 ? TransitionCase::Outlet : TransitionCase::Inlet; }
QStringList caseCaptions();  // "进口收缩渐变段", "出口扩散渐变段"
QString caseFrameCaption();  // "计算内容选择"

constexpr int ParamRows = 11;
enum ParamRow { RowQ = 0, RowH, RowL, RowAlphaS, RowAlphaE, RowZeta, RowBS, RowMS, RowBE, RowME, RowN };
// Plausible ranges of the inputs: flows, depths, widths and side slopes of
// real canals, the kinetic-energy coefficients and transition loss
// coefficients of the handbooks, roughness of built channels.
constexpr double kMaxFlow = 1e5;          // m3/s
constexpr double kMaxDepth = 100;         // m
constexpr double kMaxLength = 1000;       // m, length of the transition
constexpr double kMaxAlpha = 2;           // α of either end section
constexpr double kMaxZeta = 5;            // ζ1, ζ2
constexpr double kMaxWidth = 1000;        // m, bottom widths
constexpr double kMaxSlope = 20;          // side slope m
constexpr double kMaxRoughness = 0.1;     // Manning n
QStringList paramLabels(TransitionCase c);
QStringList paramDefaults(TransitionCase c);
QList<int> paramColumnWidths();  // twips

// The result line's label: "进口水面降落值ΔZ1=" or "出口水面回升值ΔZ3=".
QString resultLabel(TransitionCase c);

}  // namespace jbd
