// The digitized curves of the lookup window's charts. Each chart's curves
// are compiled into the program as a resource (":/lookup/charts/<file>"),
// one CSV file per picture: the header "curve,x,y", then one row per point,
// the rows of one curve together and in drawing order, x always the
// horizontal chart quantity and y the vertical one. QtCore only.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <vector>

struct ChartCurve {
    QString name;                // the curve's parameter as the file names it ("m=0.42")
    std::vector<QPointF> points; // (horizontal, vertical) chart values
};
using ChartCurves = std::vector<ChartCurve>;

// Reads one curve file. Refuses (with a Chinese reason naming the line) a
// missing or wrong header, a row without exactly three fields, a value that
// is no finite number, an empty curve name, a curve whose rows are split
// apart, and a file without any point.
bool parseChartCsv(const QByteArray& bytes, ChartCurves& out, QString* error = nullptr);

// The curves of the compiled-in file `fileName` ("PicKO.csv").
bool loadChartFile(const QString& fileName, ChartCurves& out, QString* error = nullptr);
