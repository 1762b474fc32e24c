#include "platform/reportpage.h"

#include "platform/core/report.h"
#include "platform/fixedfont.h"
#include "platform/namedcontrol.h"
#include "platform/reportview.h"

#include <QFrame>
#include <QImage>
#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

ReportTabs makeReportTabs(QWidget* parent)
{
    ReportTabs t;
    t.tabs = named<QTabWidget>(parent, "SSTab1");
    t.inputPage = named<QFrame, QWidget>(nullptr, "Fra(1)");
    t.reportPage = named<QFrame, QWidget>(nullptr, "Fra(2)");
    t.tabs->addTab(t.inputPage, QStringLiteral("参数输入"));
    t.tabs->addTab(t.reportPage, QStringLiteral("计算说明书"));
    return t;
}

ReportView* makeReportBox(QWidget* page, const QString& name)
{
    auto* box = named<ReportView>(page, name);
    box->setFont(fixedPitchFont());
    QLayout* layout = page->layout();
    if (!layout)
        layout = new QVBoxLayout(page);
    layout->addWidget(box);
    return box;
}

void showReport(ReportView* box, const QString& text) { box->setText(text); }

void showReport(ReportView* box, const QString& text, const QImage& picture) { box->setText(text, picture); }

void showReportLines(ReportView* box, const QList<ReportLine>& lines, const QImage& picture)
{
    box->setLines(reportWindowHead(), lines, picture);
}

void showReportLines(ReportView* box, const QStringList& lines, const QImage& picture)
{
    QList<ReportLine> report;
    report.reserve(lines.size());
    for (const QString& l : lines)
        report << ReportLine(l);
    showReportLines(box, report, picture);
}
