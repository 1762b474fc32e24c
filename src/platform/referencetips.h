// Reference-table tips on a window's controls (a roughness table on a
// button beside a cell, a coefficient table on a list): a tip in the
// fixed-pitch font, laid out line by line, shown while the mouse rests on
// the control. Arming a control again replaces its tip. The tip armed last
// is also kept in desktop().SharedTooltip, as the shared module expects.
//
//     ReferenceTips m_tips{this};
//     m_tips.arm(Cmd5, 1200, channelRoughnessTable());
#pragma once

#include <QString>
#include <map>
#include <memory>

class QWidget;
class cTooltip;

class ReferenceTips {
public:
    explicit ReferenceTips(QWidget* owner) : m_owner(owner) {}

    // Gives `control` the tip `text`, at most `maxWidth` pixels wide, shown
    // after 0.5 s for 20 s, centred below the control.
    void arm(QWidget* control, int maxWidth, const QString& text);
    // The text armed last on `control`, empty if none.
    QString text(const QWidget* control) const;

private:
    QWidget* m_owner;
    std::map<const QWidget*, std::shared_ptr<cTooltip>> m_tips;
    std::map<const QWidget*, QString> m_texts;
};
