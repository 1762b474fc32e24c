// The report side of a calculator window, in parts a window takes as it
// needs them (some windows have no tabs, some no report box):
//
//   - the tab pair "参数输入" / "计算说明书" (`SSTab1` with the pages
//     `Fra(1)` and `Fra(2)`), makeReportTabs();
//   - the report box `Txt2`: read-only, no wrapping, the fixed-pitch font,
//     makeReportBox();
//   - showing a report in the box: text alone, or text followed by one
//     picture, showReport().
//
// The box is a plain-text view: it lays out only the lines in view, so a
// report of many thousands of long lines shows at once and costs little
// more memory than its text. A picture after the text is drawn inline at
// the text's end, as a rich-text box would place it.
#pragma once

#include <QString>

class QFrame;
class QImage;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

struct ReportTabs {
    QTabWidget* tabs = nullptr;   // SSTab1
    QFrame* inputPage = nullptr;  // Fra(1), "参数输入"
    QFrame* reportPage = nullptr; // Fra(2), "计算说明书"
};
ReportTabs makeReportTabs(QWidget* parent);

// The report box, laid out to fill `page` (a page without a layout gets
// one). `name` is its objectName.
QPlainTextEdit* makeReportBox(QWidget* page, const QString& name = QStringLiteral("Txt2"));

// Replaces the box's contents with `text` and, when `picture` is not null,
// the picture after the text's end. The view is at the top of the report.
// Characters the font draws a little narrower or wider than the columns the
// reports count for them (displayWidth, platform/core/report.h) are fitted
// into those columns, so that the columns of every line meet.
void showReport(QPlainTextEdit* box, const QString& text);
void showReport(QPlainTextEdit* box, const QString& text, const QImage& picture);
