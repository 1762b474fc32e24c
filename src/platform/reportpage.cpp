#include "platform/reportpage.h"

#include "platform/fixedfont.h"
#include "platform/namedcontrol.h"

#include <QFrame>
#include <QImage>
#include <QLayout>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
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

QTextEdit* makeReportBox(QWidget* page, const QString& name)
{
    auto* box = named<QTextEdit>(page, name);
    box->setReadOnly(true);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setFont(fixedPitchFont());
    QLayout* layout = page->layout();
    if (!layout)
        layout = new QVBoxLayout(page);
    layout->addWidget(box);
    return box;
}

void showReport(QTextEdit* box, const QString& text) { box->setPlainText(text); }

void showReport(QTextEdit* box, const QString& text, const QImage& picture)
{
    box->setPlainText(text);
    if (picture.isNull())
        return;
    const QUrl name(QStringLiteral("report://picture"));
    box->document()->addResource(QTextDocument::ImageResource, name, picture);
    QTextCursor cur(box->document());
    cur.movePosition(QTextCursor::End);
    cur.insertImage(name.toString());
}
