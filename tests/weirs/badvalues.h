// A sweep of bad values over a window's inputs: each value typed alone into
// one input of the defaults, then "开始计算". Each press must end in a
// message naming the input (a refused input; a rule between two inputs may
// name the other), or another refusal, or in a
// plausible result: no number in the report beyond any real work, no "nan"
// or "inf". The window stays usable (the button enabled again).
#pragma once

#include "common/windowfixture.h"
#include "platform/runchain.h"

#include <QPair>
#include <algorithm>
#include <QRegularExpression>
#include <functional>

namespace badvalues {

inline const QStringList& values()
{
    static const QStringList v = {QString(), QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral("0"),
                                  QStringLiteral("1e30"), QStringLiteral("1e-30")};
    return v;
}

// The largest magnitude of a number in `text` (dates and counts included).
inline double largestNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(\d+(\.\d+)?([eE][+-]?\d+)?)"));
    double most = 0;
    auto it = number.globalMatch(text);
    while (it.hasNext())
        most = std::max(most, it.next().captured(0).toDouble());
    return most;
}

// The window's last run outcome, whichever name it gives it.
template <class W>
auto outcomeOf(const W& w, int) -> decltype(w.lastOutcome())
{
    return w.lastOutcome();
}
template <class W>
RunOutcome outcomeOf(const W& w, long)
{
    return w.outcome();
}

}  // namespace badvalues

// One input: its label, how to read and type its text.
struct SweptInput {
    QString label;
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

template <class W>
class BadValueSweep : public WindowTest<W> {
protected:
    // Types each bad value into each input in turn (the others at their
    // defaults), presses `press` and checks what the window shows.
    //
    // The numbers checked are those after `resultsFrom` in the report (the
    // whole report when it is empty), each below `most`.
    void sweep(const QList<SweptInput>& inputs, const QString& report, const QString& where,
               std::function<void()> press = {}, const QString& resultsFrom = QString(), double most = 1e7)
    {
        for (const SweptInput& input : inputs) {
            const QString kept = input.get();
            for (const QString& bad : badvalues::values()) {
                const std::string what =
                    (where + QStringLiteral(" “") + input.label + QStringLiteral("” = '") + bad + QLatin1Char('\'')).toStdString();
                QFile::remove(this->filePath(report));
                this->ui.messages.clear();
                input.set(bad);
                if (press)
                    press();
                else
                    this->compute();
                EXPECT_TRUE(this->computeEnabled()) << what;
                ASSERT_FALSE(this->ui.messages.empty()) << what;
                const RecordedMessage& m = this->ui.messages.back();
                if (m.title == QStringLiteral("好消息")) {
                    QString text = QString::fromUtf8(this->fileBytes(report));
                    if (!resultsFrom.isEmpty())
                        text = text.mid(std::max<qsizetype>(0, text.indexOf(resultsFrom)));
                    EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << what;
                    EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << what;
                    EXPECT_LT(badvalues::largestNumber(text), most) << what << "\n" << text.toStdString();
                } else if (badvalues::outcomeOf(*this->w, 0) == RunOutcome::Refused) {
                    // The input itself, or the other input of a rule between
                    // two, is named.
                    EXPECT_TRUE(m.text.contains(input.label) || m.text.contains(QStringLiteral("”")))
                        << what << ": " << m.text.toStdString();
                }
                input.set(kept);
            }
        }
    }

    // Each (label, text) typed alone into the grid row of that label, then
    // "开始计算": the run is refused with one message naming the label, and
    // the row gets its value back.
    void expectRefusedByLabel(const QList<QPair<const char*, const char*>>& cases)
    {
        for (const auto& [labelText, text] : cases) {
            const QString label = QString::fromUtf8(labelText);
            int row = -1;
            for (int r = 0; r < this->grid->Rows() && row < 0; ++r)
                if (this->grid->TextMatrix(r, 0) == label)
                    row = r;
            ASSERT_GT(row, 0) << labelText;
            const QString kept = this->cell(row);
            this->ui.messages.clear();
            this->setCell(row, QString::fromUtf8(text));
            this->compute();
            EXPECT_EQ(badvalues::outcomeOf(*this->w, 0), RunOutcome::Refused) << labelText << " " << text;
            ASSERT_EQ(this->ui.messages.size(), 1u);
            EXPECT_TRUE(this->ui.messages[0].text.contains(label)) << this->ui.messages[0].text.toStdString();
            this->setCell(row, kept);
        }
    }

    // The value rows of the grid that hold no list.
    QList<SweptInput> gridInputs(int firstRow = 1)
    {
        QList<SweptInput> l;
        ParamGrid* g = this->grid;
        for (int row = firstRow; row < g->Rows(); ++row) {
            if (g->choiceAt(row, 1) || !g->isRowShown(row))
                continue;
            l.push_back({g->TextMatrix(row, 0), [g, row] { return g->TextMatrix(row, 1); },
                         [g, row](const QString& t) { g->setTextMatrix(row, 1, t); }});
        }
        return l;
    }
};
