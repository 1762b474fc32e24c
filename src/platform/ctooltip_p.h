// The tip window behind cTooltip.
#pragma once

#include <QHash>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class TooltipWindow : public QLabel {
    Q_OBJECT
public:
    explicit TooltipWindow(QWidget* owner);

    struct Tool {
        QString caption;
        bool centerTip = false;
    };

    int maxTipWidth = 300;
    int initialDelay = 500;   // ms before a tip shows
    int autoPopDelay = 5000;  // ms a tip stays

    void addTool(QWidget* control, const QString& caption, bool centerTip);
    QWidget* currentTool() const { return m_current; }
    // Shows the tip of the current tool now.
    void showTip();
    void hideTip();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, Tool> m_tools;
    QPointer<QWidget> m_current;
    QPoint m_cursor;
    QTimer m_delay;
    QTimer m_autoPop;
};
