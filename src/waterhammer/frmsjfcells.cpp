// The diversion-system window's curve-grid cell editing: which cells open
// an editor, the first-point checks when a cell is left, and the cells a
// turbine table derives from what is typed (τ, ΔH/H, v).
#include "waterhammer/frmsjf.h"
#include "waterhammer/frmsjfshared.h"

#include "platform/core/inputcheck.h"
#include "platform/core/report.h"
#include "platform/paramgrid.h"
#include "platform/uiservices.h"
#include "waterhammer/core/sjfparams.h"

#include <QLineEdit>
#include <cmath>

using namespace sjf;
using namespace sjfwindow;

void FrmSjf::curveGrid_Click(int n, int row, int col)
{
    ParamGrid* g = grid(n);
    if (!g || row < 0 || col < 0)
        return;
    const bool table = n >= 6 && n != 8 && n != 9;
    bool opens = false;
    if (!table)
        opens = row >= 1;
    else if (n == 6 || n == 7)
        opens = row >= 2 || (row == 0 && col >= 2);
    else
        opens = row >= 2 || (row == 0 && col >= 1);
    if (n == 5 && col == 2)
        opens = false;   // the hidden chamber-discharge column
    if (opens)
        g->floatEditor(row, col);
}

// ---------------------------------------------------------------- cell checks

void FrmSjf::curveCellCommitted(int n, int row, int col)
{
    ParamGrid* g = grid(n);
    const QString text = g->TextMatrix(row, col);
    float v = 0;
    const bool number = parseNumber(text, v);
    const QString timeMessage = QStringLiteral("您好，时间请按从0至开关最大时间顺序填写！");
    const QString openingMessage =
        QStringLiteral("您好，导叶开度请按从0至最大开度顺序填写，单位转速n1'也按从小到大顺序填写！");
    auto refuseFirst = [&](const QString& message) {
        showMessage(this, QStringLiteral("提示"), message, MsgIcon::Information);
        g->setTextMatrix(row, col, QStringLiteral("0"));
    };
    if (n == 5 && col == 1) {
        float junction = 0;
        if (!number || !parseNumber(box(QStringLiteral("TxtCS"), 12)->text(), junction) || junction > v)
            showMessage(this, QStringLiteral("提示"), QStringLiteral("您好，请检查调压室水位数据的正确性！"),
                        MsgIcon::Information);
    }
    if ((n == 3 || n == 4 || n == 5 || n == 8) && row == 1 && col == 0 && (!number || v > 0))
        refuseFirst(timeMessage);
    if ((n == 6 || n == 7) && row == 2 && col == 0 && (!number || v > 0)) {
        refuseFirst(openingMessage);
        // The refused a takes the τ derived from it along: τ follows the "0".
        g->setTextMatrix(row, 1, relativeOpeningText(n, g->TextMatrix(row, col)));
    }
    if (n == 9 && row == 1 && col == 0 && (!number || v > 0))
        refuseFirst(openingMessage);
    // A value typed into a header cell stands over its whole group or pair.
    if (row == 0 && (n == 6 || n == 7 || n >= 10)) {
        const int w = n == 6 ? 3 : 2;
        const int first = n >= 10 ? 1 : 2;
        const int start = first + ((col - first) / w) * w;
        for (int k = 0; k < w; ++k)
            g->setTextMatrix(0, start + k, g->TextMatrix(0, col));
        remergeHeader(n);
        if (n == 6)
            curveEditorChanged(6, g->TextMatrix(0, col));
    }
}

void FrmSjf::curveEditorChanged(int n, const QString& text)
{
    ParamGrid* g = grid(n);
    if (!g->isEditing() && n != 6)
        return;
    const int row = g->EditRow(), col = g->EditCol();
    float x = 0;
    if (!parseNumber(text, x))
        return;   // a derived cell whose input is no number stays as it is
    const QString cs = QStringLiteral("TxtCS");
    if (n == 7 || n == 6) {
        if (row > 1 && col == 0) {
            const QString tau = relativeOpeningText(n, text);
            if (!tau.isEmpty())
                g->setTextMatrix(row, 1, tau);
            return;
        }
        if (n == 7)
            return;
    }
    if (n != 6)
        return;
    float n0 = 0, d1 = 0, up = 0, datum = 0, qr = 0;
    const bool constants = parseNumber(box(cs, 13)->text(), n0) && parseNumber(box(cs, 14)->text(), d1)
                           && parseNumber(box(cs, 0)->text(), up) && parseNumber(box(cs, 1)->text(), datum);
    const float H = up - datum;
    if (!constants || !(H > 0) || d1 == 0)
        return;
    const double root = std::sqrt(double(H));
    const float n1r = float(n0 * d1 / root);
    if (row == 0 && col > 1) {
        if (x == 0)
            return;
        const int headCol = col % 3 == 0 ? col : (col + 1) % 3 == 0 ? col + 1 : col - 1;
        const float ratio = n1r / x;
        const QString dh = numfmt::f3Plain(ratio * ratio - 1);
        int openings = 0;
        roundedCount(box(cs, 7)->text(), openings);
        for (int r = 2; r <= openings + 1 && r < g->Rows(); ++r)
            g->setTextMatrix(r, headCol, dh);
        return;
    }
    if (row >= 2 && col >= 2 && (col + 1) % 3 == 0
        && parseNumber(grid(1)->TextMatrix(pipeRow::RatedDischarge, m_editorPipeCol), qr)) {
        const float q1r = float(qr / (double(d1) * d1 * root));
        float dh = 0;
        if (q1r == 0 || !parseNumber(g->TextMatrix(row, col + 1), dh) || 1 + dh < 0)
            return;
        g->setTextMatrix(row, col + 2, numfmt::f3Plain(float(x / q1r * std::sqrt(1.0 + dh))));
    }
}

QString FrmSjf::relativeOpeningText(int n, const QString& opening) const
{
    // τ = a / a_max, a_max from the constant-speed table's box TxtCS(15) or
    // the variable-speed table's Txtfj(3); empty when either is no number.
    float a = 0, amax = 0;
    const QLineEdit* maxBox = n == 7 ? box(QStringLiteral("Txtfj"), 3) : box(QStringLiteral("TxtCS"), 15);
    if (!parseNumber(opening, a) || !parseNumber(maxBox->text(), amax) || amax == 0)
        return QString();
    return numfmt::f3Plain(a / amax);
}
