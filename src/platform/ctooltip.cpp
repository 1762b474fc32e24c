#include "platform/ctooltip.h"

#include "platform/ctooltip_p.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
int clampTime(int ms) { return std::clamp(ms, 0, 32767); }
constexpr int kPadding = 4;
} // namespace

TooltipWindow::TooltipWindow(QWidget* owner) : QLabel(owner, Qt::ToolTip)
{
    setObjectName(QStringLiteral("cTooltipWindow"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setMargin(kPadding);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    m_delay.setSingleShot(true);
    m_autoPop.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, &TooltipWindow::showTip);
    connect(&m_autoPop, &QTimer::timeout, this, &TooltipWindow::hideTip);
}

void TooltipWindow::addTool(QWidget* control, const QString& caption, bool centerTip)
{
    const bool known = m_tools.contains(control);
    m_tools.insert(control, {caption, centerTip});
    if (known)
        return;
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* o) {
        m_tools.remove(o);
        if (m_current == o || !m_current)
            hideTip();
    });
}

bool TooltipWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !m_tools.contains(watched))
        return QLabel::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        hideTip();
        m_current = control;
        m_cursor = QCursor::pos();
        m_delay.start(initialDelay);
        break;
    case QEvent::MouseMove:
        if (!isVisible())
            m_cursor = QCursor::pos();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        m_delay.stop();
        hideTip();
        m_current = nullptr;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // Until the mouse leaves and comes back, the tip stays away.
        m_delay.stop();
        hideTip();
        break;
    default: break;
    }
    return QLabel::eventFilter(watched, event);
}

void TooltipWindow::showTip()
{
    if (!m_current || !m_tools.contains(m_current.data()))
        return;
    const Tool& tool = m_tools[m_current.data()];
    if (tool.caption.isEmpty())
        return;
    setText(tool.caption);

    const int frame = frameWidth() + margin();
    const int textWidthLimit = maxTipWidth > 0 ? maxTipWidth : 32767;
    const QRect textBox = QFontMetrics(font()).boundingRect(
        QRect(0, 0, textWidthLimit, 32767), Qt::TextWordWrap | Qt::TextExpandTabs, tool.caption);
    const QSize size(textBox.width() + 2 * frame + 2, textBox.height() + 2 * frame);
    resize(size);

    QPoint pos;
    if (tool.centerTip) {
        const QPoint below = m_current->mapToGlobal(QPoint(m_current->width() / 2, m_current->height()));
        pos = QPoint(below.x() - size.width() / 2, below.y() + 2);
    } else {
        pos = m_cursor + QPoint(0, 20);
    }
    if (QScreen* screen = QGuiApplication::screenAt(pos)) {
        const QRect area = screen->availableGeometry();
        pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        pos.setY(std::clamp(pos.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    }
    move(pos);
    show();
    raise();
    m_autoPop.start(autoPopDelay);
}

void TooltipWindow::hideTip()
{
    m_autoPop.stop();
    hide();
}

void cTooltip::MaxWidth(int lngMaxWidth)
{
    m_maxTipWidth = lngMaxWidth;
    if (m_tip)
        m_tip->maxTipWidth = lngMaxWidth;
}

int cTooltip::VisibleTime() const { return m_tip ? m_tip->autoPopDelay : 0; }

void cTooltip::VisibleTime(int lngTime)
{
    if (m_tip)
        m_tip->autoPopDelay = clampTime(lngTime);
}

int cTooltip::DelayTime() const { return m_tip ? m_tip->initialDelay : 0; }

void cTooltip::DelayTime(int lngTime)
{
    if (m_tip)
        m_tip->initialDelay = clampTime(lngTime);
}

void cTooltip::Create(QWidget* owner)
{
    m_tip = new TooltipWindow(owner);
    m_tip->maxTipWidth = m_maxTipWidth;
}

void cTooltip::Destroy()
{
    delete m_tip.data();
    m_tip = nullptr;
}

bool cTooltip::AddControl(QWidget* ctlTool, const QString& strCaption, bool blnCenterTip)
{
    if (!ctlTool || !m_tip)
        return false;
    m_tip->addTool(ctlTool, strCaption, blnCenterTip);
    return true;
}

QWidget* cTooltip::tipWindow() const { return m_tip.data(); }

int cTooltip::appliedMaxWidth() const { return m_tip ? m_tip->maxTipWidth : 0; }
