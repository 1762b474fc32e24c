// The pipe-network window's sketch of an example network: four nodes with
// their supplies, five pipes labelled with flow and head loss, and two
// loops with their numbers circled inside them. Drawn in code.
#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

// Where the sketch of a given size puts its parts, in the picture's pixels.
// The picture is painted from it, so a text's ink and a mark lie where the
// picture shows them.
struct PipeNetworkSketchLayout {
    struct Text {
        QString text;      // lines separated by '\n'
        QRectF box;        // the box it is drawn in
        int flags = 0;     // its alignment in the box
        QRectF ink;        // the part of the box its lines take
    };
    double fontPixels = 11;
    QList<QPointF> nodes;           // nodes 1 .. 4
    QList<QLineF> pipes;            // pipes 1 .. 5, in their assumed directions
    QList<QLineF> supplies;         // each node's supply arrow, node to tip
    QList<QPointF> loops;           // the centres of loops 1 and 2's marks
    double nodeRadius = 4, ringRadius = 9, arcRadius = 15;
    QList<Text> texts;              // pipe, node and supply labels

    // What a label must keep clear of: the pipes and supply shafts, and the
    // marks (nodes, arrow heads, each loop's ring with its arc).
    QList<QLineF> lines() const;
    QList<QRectF> marks() const;
    // The arrow head of a pipe, or of a supply arrow at its tip.
    QRectF pipeArrow(int pipe) const;
    QRectF supplyArrow(int node) const;
};

inline QSize pipeNetworkSketchSize() { return QSize(300, 240); }

PipeNetworkSketchLayout pipeNetworkSketchLayout(const QSize& size = pipeNetworkSketchSize());
QImage pipeNetworkSketch(const QSize& size = pipeNetworkSketchSize());
