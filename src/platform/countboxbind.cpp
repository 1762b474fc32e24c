#include "platform/countboxbind.h"

#include "platform/core/countbox.h"
#include "platform/core/inputcheck.h"
#include "platform/uiservices.h"

#include <QLineEdit>
#include <algorithm>

namespace {

// The narrowest the box may be and still show `text` whole: the text and
// its text margins, plus 10 px for the frame, the box's own inner margins
// and the caret, each side, whatever the style.
int widthToShow(const QLineEdit* box, const QString& text)
{
    const QMargins m = box->textMargins();
    return box->fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 10;
}

} // namespace

CountBox::CountBox(QLineEdit* box, const QString& label, int lo, int hi, int initial,
                   std::function<void(int)> apply)
    : QObject(box), m_box(box), m_label(label), m_lo(lo), m_hi(hi), m_count(initial),
      m_apply(std::move(apply))
{
    m_box->setText(QString::number(initial));
    // Never narrower than its widest count: a layout may squeeze the box
    // below what the largest number needs.
    const QString low = QString::number(lo), high = QString::number(hi);
    m_box->setMinimumWidth(
        std::max(m_box->minimumWidth(), widthToShow(m_box, low.size() > high.size() ? low : high)));
    connect(m_box, &QLineEdit::editingFinished, this, [this] { take(); });
}

void CountBox::setCount(int n, bool apply)
{
    m_count = n;
    m_box->setText(QString::number(n));
    if (apply && m_apply)
        m_apply(n);
}

bool CountBox::take()
{
    int n = 0;
    const bool ok = m_rounds ? parseRoundedCount(m_box->text(), m_lo, m_hi, n)
                             : parseCount(m_box->text(), m_lo, m_hi, n);
    if (!ok) {
        // Put the count in force back first: the message box takes the
        // focus, and leaving the box again must not ask a second time.
        double any = 0;
        const bool number = parseNumber(m_box->text(), any);
        m_box->setText(QString::number(m_count));
        if (m_quiet && !number)
            return false;
        showMessage(m_box->window(), m_title.isEmpty() ? countOutOfRangeTitle() : m_title,
                    countOutOfRangeText(m_label, m_lo, m_hi), MsgIcon::Exclamation);
        return false;
    }
    m_box->setText(QString::number(n));
    if (n == m_count)
        return true;
    m_count = n;
    if (m_apply)
        m_apply(n);
    return true;
}
