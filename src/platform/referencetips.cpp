#include "platform/referencetips.h"

#include "platform/ctooltip.h"
#include "platform/fixedfont.h"
#include "platform/desktopstate.h"

#include <QLabel>
#include <QWidget>

void ReferenceTips::arm(QWidget* control, int maxWidth, const QString& text)
{
    control->raise();
    // One tip per control: the tip armed before on this control goes.
    if (const auto old = m_tips.find(control); old != m_tips.end() && old->second)
        old->second->Destroy();
    auto tip = std::make_shared<cTooltip>();
    desktop().SharedTooltip = tip;
    tip->Create(m_owner);
    tip->MaxWidth(maxWidth);
    tip->VisibleTime(20000);
    tip->DelayTime(500);
    if (auto* label = qobject_cast<QLabel*>(tip->tipWindow())) {
        // The tables are laid out in a fixed-pitch font, line by line.
        label->setFont(fixedPitchFont());
        label->setWordWrap(false);
    }
    tip->AddControl(control, text, true);
    m_tips[control] = tip;
    m_texts[control] = text;
}

QString ReferenceTips::text(const QWidget* control) const
{
    const auto it = m_texts.find(control);
    return it == m_texts.end() ? QString() : it->second;
}
