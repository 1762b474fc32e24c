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
// The box is a ReportView (reportview.h): it holds a text report's lines as
// they were written and draws only the lines in sight, so a report of many
// thousands of long lines shows at once and is held once.
#pragma once

#include "platform/core/report.h"

#include <QString>
#include <QStringList>

class QFrame;
class QImage;
class QTabWidget;
class QWidget;
class ReportView;

struct ReportTabs {
    QTabWidget* tabs = nullptr;   // SSTab1
    QFrame* inputPage = nullptr;  // Fra(1), "参数输入"
    QFrame* reportPage = nullptr; // Fra(2), "计算说明书"
};
ReportTabs makeReportTabs(QWidget* parent);

// The report box, laid out to fill `page` (a page without a layout gets
// one). `name` is its objectName.
ReportView* makeReportBox(QWidget* page, const QString& name = QStringLiteral("Txt2"));

// Replaces the box's contents with `text` and, when `picture` is not null,
// the picture after the text's end. The view is at the top of the report.
void showReport(ReportView* box, const QString& text);
void showReport(ReportView* box, const QString& text, const QImage& picture);
// The same for a text report's lines: the box shows "【计算说明书】" and
// the lines (reportWindowText, platform/core/report.h).
void showReportLines(ReportView* box, const QList<ReportLine>& lines, const QImage& picture);
void showReportLines(ReportView* box, const QStringList& lines, const QImage& picture);
