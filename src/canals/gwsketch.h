// The pipe-network window's sketch of an example network: four nodes with
// their supplies, five pipes labelled with flow and head loss, and two
// loops with their numbers circled inside them. Drawn in code.
#pragma once

#include <QImage>
#include <QSize>

QImage pipeNetworkSketch(const QSize& size = QSize(300, 210));
