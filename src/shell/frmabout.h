// The about box: the program's title, version and maker. A click on the
// window's background closes it; a click on a label or the picture does not.
// Esc, Enter or Space close it as the click does.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblVersion[2];
    QLabel* lblDisclaimer;
    QLabel* lblDescription;
    QLabel* Image1;
    QFrame* Line1[2];

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_pressedOnBackground = false;
};
