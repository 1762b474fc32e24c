#include "platform/reportpage.h"

#include "platform/fixedfont.h"
#include "platform/namedcontrol.h"

#include <QFrame>
#include <QImage>
#include <QLayout>
#include <QTabWidget>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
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

namespace {

// Replaces the box's report in one edit, so that the text is laid out once.
// Emptying the box first (as setting its plain text does) would hide the
// scroll bars, the wider viewport would be laid out for the new text, and
// the scroll bars coming back would narrow it and lay the whole text out
// again. The scroll bars are held shown while the box is filled; a report
// short enough to need none loses them afterwards.
void fill(QTextEdit* box, const QString& text, const QImage* picture)
{
    // A box not shown (its tab behind another) lays the new text out only
    // when it is shown; the edit below would lay it all out now.
    if (!box->isVisible()) {
        box->setPlainText(text);
        if (picture) {
            const QUrl name(QStringLiteral("report://picture"));
            box->document()->addResource(QTextDocument::ImageResource, name, *picture);
            QTextCursor cur(box->document());
            cur.movePosition(QTextCursor::End);
            cur.insertImage(name.toString());
        }
        return;
    }
    const Qt::ScrollBarPolicy vertical = box->verticalScrollBarPolicy();
    const Qt::ScrollBarPolicy horizontal = box->horizontalScrollBarPolicy();
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextDocument* doc = box->document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    const QUrl name(QStringLiteral("report://picture"));
    if (picture)
        doc->addResource(QTextDocument::ImageResource, name, *picture);
    QTextCursor cur(doc);
    cur.beginEditBlock();
    cur.select(QTextCursor::Document);
    cur.removeSelectedText();
    cur.setBlockFormat(QTextBlockFormat());
    cur.insertText(text, QTextCharFormat());
    if (picture)
        cur.insertImage(name.toString());
    cur.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    box->setVerticalScrollBarPolicy(vertical);
    box->setHorizontalScrollBarPolicy(horizontal);
    box->setTextCursor(QTextCursor(doc));  // at the top, as a new report is read
}

} // namespace

void showReport(QTextEdit* box, const QString& text) { fill(box, text, nullptr); }

void showReport(QTextEdit* box, const QString& text, const QImage& picture)
{
    fill(box, text, picture.isNull() ? nullptr : &picture);
}
