// What a calculator's report writer hands to the run chain (runchain.h):
// the report itself, as a text report or a rich-text document, and how the
// computation ended.
//
//   - A text report is saved as "<name>.txt" (UTF-8, CR LF) and shown as
//     the window text of its ReportWriter ("【计算说明书】" and the lines).
//   - A rich-text report is saved as "<name>计算说明书.rtf" (the text, then
//     the picture) and shown the same way in the report box.
//
//   - A window whose results stay in its own tables (no report file, no
//     report box) hands inWindow(): nothing is saved or shown; "好消息"
//     follows only where the window announces completion; the window has
//     filled its tables in its report writer.
//
// A computation that stopped part-way still hands its report (it says how
// far the computation got and why it stopped): the report is saved, the
// window keeps showing the last complete one, and the reason is shown in a
// message box. A computation with nothing to report hands only the reason.
// A run the user cancelled hands cancelled(): nothing is saved or shown, the
// project file goes back to what it held, and no message follows.
// A report that is complete but carries a notice is saved and shown, and the
// notice takes the place of the completion message.
#pragma once

#include "platform/core/report.h"
#include "platform/uiservices.h"

#include <QImage>
#include <QString>

// A message box's title, text and icon.
struct RunMessage {
    QString title;
    QString text;
    MsgIcon icon = MsgIcon::Information;
};

class CalcReport {
public:
    enum class End {
        Complete,         // saved, shown, then "好消息"
        CompleteWithNotice, // saved, shown, then a notice instead of "好消息"
        StoppedPartWay,   // saved, not shown; the reason in a message
        NothingToReport,  // nothing saved or shown; the reason in a message
        Cancelled,        // the user cancelled the run: nothing saved or shown, no message
    };

    static CalcReport text(const ReportWriter& report);
    static CalcReport rich(const QString& text, const QImage& picture = QImage());
    static CalcReport nothing(const RunMessage& why);
    // The user cancelled the run (RunChain::progress()): the window, its
    // report and its files stay as they were before it.
    static CalcReport cancelled();
    // The results stay in the window's tables: no report file, nothing shown
    // in a report box. `completion` says whether "好消息" ends a run that got
    // through; marked stoppedPartWay(), its reason is shown instead.
    enum class Completion { Shown, Silent };
    static CalcReport inWindow(Completion completion);

    // Marks the report as that of a computation that stopped part-way.
    CalcReport& stoppedPartWay(const RunMessage& why);
    // Marks the report as complete but with something the user must know
    // (some rows of a table have no result, for instance): it is saved and
    // shown, and `why` replaces the completion message.
    CalcReport& withNotice(const RunMessage& why);
    // A complete report that ends the run silently: saved and shown, no
    // "好消息" after it (for calculators that announce nothing).
    CalcReport& withoutCompletion();
    // Saves the report as `fileName` in the project folder instead of
    // "<name>.txt" / "<name>计算说明书.rtf".
    CalcReport& saveAs(const QString& fileName);
    const QString& fileName() const { return m_fileName; }

    End end() const { return m_end; }
    bool isInWindow() const { return m_inWindow; }
    bool announcesCompletion() const { return m_announce; }
    const RunMessage& why() const { return m_why; }
    bool isRich() const { return m_rich; }
    // The text the report box shows, and the picture after it (null for
    // none). A text report's is built when first asked for; the run chain
    // hands the box the lines themselves (textLines()) and never builds it.
    const QString& shownText() const;
    const QImage& picture() const { return m_picture; }
    // A text report's lines, without the head the box puts before them.
    const QList<ReportLine>& textLines() const { return m_text.reportLines(); }

    // Lets go of the text (the lines and the shown text) once the report box
    // shows it; the box holds what it shows. The picture and how the run
    // ended stay.
    void releaseText();

    // The file's bytes: the text report, or the rich-text document.
    QByteArray bytes() const;
    // Writes the file atomically; false with a Chinese text naming the path
    // in `error`.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    End m_end = End::Complete;
    RunMessage m_why;
    bool m_rich = false;
    bool m_inWindow = false;
    bool m_announce = true;
    QString m_fileName;
    ReportWriter m_text;
    mutable QString m_shown;
    mutable bool m_shownBuilt = false;
    QImage m_picture;
};
