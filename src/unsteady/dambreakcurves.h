// The dimensionless routing curves of the dam-break model drawn from the
// model's own curve table: one panel per Froude family (FC 0.25, 0.5,
// 0.75), the five curves VX = 1 to 5 in each, Y (percent of the peak at the
// dam) over X (distance over Xc). Between the tabled points the curves
// follow the model's own interpolation, so the picture shows exactly what
// the computation reads.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

QImage damBreakCurvePicture(QSize pixels = QSize(960, 330));

// The picture drawn to fit the widget, redrawn when its size changes.
class DamBreakCurveView : public QWidget {
public:
    explicit DamBreakCurveView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
