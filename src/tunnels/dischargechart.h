// The chart "隧 洞 泄 流 曲 线 图" of a tunnel's discharge curve.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

// The chart of the curve table's rows (level, Q, regime), levels measured
// from the inlet floor `inletFloor`, `steps` levels.
QImage DrawDischargeCurve(const QList<QStringList>& rows, int steps, float inletFloor);
