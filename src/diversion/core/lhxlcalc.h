// Combined discharge curves: for every tailwater case, the upstream level
// at which the structures together pass the case's discharge, found by
// bisection on the level, and each structure's share at that level.
//
// The bracket of a case runs from its lowest to its highest curve level
// (empty points count as level 0, the top never below 0). The bisection
// stops when the total is within 0.0001 of the discharge or after 10002
// evaluations; in single precision the bracket stops shrinking after a few
// dozen halvings, so a discharge that single precision cannot resolve to
// 0.0001 ends by the limit at the converged level. Single precision
// throughout. QtCore only.
#pragma once

#include "diversion/core/lhxlparams.h"

#include <QStringList>
#include <vector>

struct LhxlCaseResult {
    float levelLow = 0, levelHigh = 0;  // the case's bracket
    float level = 0;                    // UpstreamLevel
    std::vector<float> shares;          // StructureShare per structure
    float total = 0;                    // sum of the shares at the last evaluation
    int evaluations = 0;
    bool metTolerance = false;
    // A result: the tolerance was met, or the bisection closed in around
    // the answer as far as single precision allows. Not a result when every
    // trial fell on one side and the bisection ended at an end of the
    // bracket away from the discharge: the structures cannot pass it there.
    bool solved = false;
};

// The discharge through structure s (0-based) of case c at level z: the
// scan look-up on the structure's filled points; above its last filled
// point, that point's discharge.
float lhxlShare(const lhxl::Data& d, int c, int s, float z);

std::vector<LhxlCaseResult> computeAllCases(const lhxl::Data& d);

// The result table's rows 2.. as texts: column 1 level, 2 tailwater level,
// 3 discharge, 3+s the shares, three decimals without grouping; column 0
// is left to the table's case numbers.
QList<QStringList> resultRows(const lhxl::Data& d, const std::vector<LhxlCaseResult>& res);

// 1-based numbers of the cases that are not a result.
QList<int> unsolvedCases(const std::vector<LhxlCaseResult>& res);
// The notice naming them.
QString unsolvedText(const QList<int>& cases);
