// Section geometry and the three characteristic depths of a prismatic
// channel, computed on the shared calculation state: the caller sets
// CalcSubType and the shape's dimensions (and Q, n, i, alpha as needed),
// calls, and reads the results.
#pragma once

#include <QString>

// Why a depth routine gave no usable depth.
enum class DepthStatus {
    Ok,
    NonPositiveSlope,  // normal depth asked for i <= 0: no uniform flow
    NoRoot,            // the residual never changed sign inside the bracket
    NotConverged,      // every iteration used without meeting the tolerance
    BadInput,          // a dimension, Q or n the formula cannot take
};

// A Chinese sentence naming the cause, for the window's message box.
QString depthStatusText(DepthStatus status);

// Fills FlowArea, WettedPerimeter, TopWidth (and the per-shape cells) for
// depth h. Returns 0 always; does not touch LoopIndex.
float CalcSectionElements(float h);

// Bisections on LoopIndex; each returns the depth (or slope) and, when
// `status` is given, says whether it is a real result.
float CalcNormalDepth(DepthStatus* status = nullptr);
float CalcCriticalDepth(DepthStatus* status = nullptr);
float CalcCriticalSlope(DepthStatus* status = nullptr);
