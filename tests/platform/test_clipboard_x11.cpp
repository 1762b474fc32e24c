// Copies and the primary selection as another program pastes them on an X11
// desktop: a long report's selection and copy and a result table's copy,
// each offered without its text, reach xclip whole, byte for byte as the
// program shows them; a report's selection is withdrawn when the box shows
// another. The offscreen platform the other tests run on has
// neither an X11 clipboard nor a primary selection, so this test starts an
// Xvfb of its own and runs itself again there on the xcb platform; where
// Xvfb or xclip is missing it is skipped, saying so.
#include "platform/clipboard.h"
#include "platform/core/report.h"
#include "platform/reportpage.h"
#include "platform/reportview.h"
#include "platform/resulttable.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr char kChildMark[] = "QUORBEL_X11_CLIPBOARD_CHILD";

// What xclip pastes from `selection` ("clipboard" or "primary"). The
// program keeps answering the desktop meanwhile: it is the one that writes
// the text when xclip asks.
QByteArray pasted(const char* selection)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QString::fromLatin1(selection)});
    QByteArray out;
    const QDeadlineTimer deadline(60000);
    while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        xclip.waitForReadyRead(1);
        out += xclip.readAllStandardOutput();
    }
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        ADD_FAILURE() << "xclip did not finish";
    }
    return out + xclip.readAllStandardOutput();
}

// Cells made on demand, as a result serves them.
class CountingCells : public ResultCells {
public:
    int rowCount() const override { return 20002; }
    int columnCount() const override { return 12; }
    QString text(int row, int col) const override
    {
        if (row < 2)
            return row == 0 ? QStringLiteral("管段%1").arg(col) : QStringLiteral("H%1").arg(col);
        return QString::number(row * 0.25 + col, 'f', 3);
    }
};

void checksOnX11()
{
    QClipboard* clip = QGuiApplication::clipboard();
    ASSERT_TRUE(clip->supportsSelection());
    // A report of byte rows long enough to go to xclip in pieces, with
    // lines of text among them.
    QList<ReportLine> lines;
    QByteArray row(150, '7');
    for (int k = 0; k < 20000; ++k) {
        const QByteArray n = QByteArray::number(k) + ' ';
        row.replace(0, n.size(), n);
        lines << ReportLine::ascii(row);
        if (k % 500 == 0)
            lines << ReportLine(QStringLiteral("第%1时段 最大水击压力 ΔH=1.5(m)").arg(k));
    }
    QWidget page;
    page.resize(900, 600);
    ReportView* box = makeReportBox(&page);
    page.show();
    showReportLines(box, lines, QImage());
    const QByteArray whole = box->toPlainText().toUtf8();

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    const auto* primary = qobject_cast<const LazyClipboardText*>(clip->mimeData(QClipboard::Selection));
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->textsWritten(), 0);
    EXPECT_EQ(pasted("primary"), whole);

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(qobject_cast<const LazyClipboardText*>(clip->mimeData())->textsWritten(), 0);
    EXPECT_EQ(pasted("clipboard"), whole);
    EXPECT_EQ(clip->text().toUtf8(), whole);

    // A part of it, from the middle of a line to the middle of another.
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(box, Qt::Key_Right);
    for (int k = 0; k < 2; ++k)
        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(pasted("primary"), box->selectedText().toUtf8());

    // Another report shown: the old one's selection is no longer offered
    // (nor kept); the copy stays.
    showReportLines(box, QStringList{QStringLiteral("另一份计算说明书")}, QImage());
    EXPECT_FALSE(clip->ownsSelection());
    EXPECT_EQ(clip->text().toUtf8(), whole);

    // A result table's copy, in its sorted order.
    ResultTableModel table;
    table.setLook({2, 1, TitleLook::Face});
    table.setCells(std::make_shared<CountingCells>());
    table.sortDescending(3);
    ASSERT_TRUE(putOnClipboardLazily(table.clipboardWriter(QStringLiteral("计算结果表"))));
    EXPECT_EQ(pasted("clipboard"), table.clipboardText(QStringLiteral("计算结果表")).toUtf8());
    clip->clear();
}

} // namespace

TEST(ClipboardOnX11, AnotherProgramsPasteGetsTheWholeText)
{
    if (qEnvironmentVariableIsSet(kChildMark)) {
        checksOnX11();
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xvfb.isEmpty() || xclip.isEmpty())
        GTEST_SKIP() << "Xvfb or xclip is not installed (scripts/setup.sh installs both): "
                        "the X11 clipboard and primary selection are not tested";
    // An X server of its own, on a display it picks and names.
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    QByteArray display;
    const QDeadlineTimer started(20000);
    while (!display.endsWith('\n') && server.state() != QProcess::NotRunning && !started.hasExpired()) {
        server.waitForReadyRead(100);
        display += server.readAllStandardOutput();
    }
    if (!display.endsWith('\n')) {
        server.kill();
        server.waitForFinished();
        GTEST_SKIP() << "Xvfb did not start here: the X11 clipboard and primary selection are not tested";
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ClipboardOnX11.AnotherProgramsPasteGetsTheWholeText")});
    const bool finished = child.waitForFinished(240000);
    const QByteArray output = child.readAll();
    if (!finished)
        child.kill();
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
