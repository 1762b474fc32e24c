// The tunnel window's short-pressurized-entrance type end to end, the gate
// contraction tables and the local-loss chooser, driven through the real
// widgets offscreen.
#include "common/windowfixture.h"
#include "platform/core/clock.h"
#include "platform/paramgrid.h"
#include "tunnels/frmtunnel.h"
#include "tunnels/core/zetachooser.h"
#include "tunnels/zetapictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Tests do not open the window in SetUp; each one calls open() first, and `segments` stays null
// until it does.
class ShortInletWindow : public WindowTest<FrmTunnel> {
protected:
    // Fixes the test clock before the window is made, then keeps a pointer to the segment grid for
    // the helpers and tests below.
    void open()
    {
        setClockForTests(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3)));
        openWindow();
        ASSERT_NE(grid, nullptr);
        segments = child<ParamGrid>("MSFlexGrid3");
    }
    // Clears the fixed clock with a null QDateTime first, then lets the base fixture close the
    // window.
    void TearDown() override
    {
        setClockForTests(QDateTime());
        WindowTest<FrmTunnel>::TearDown();
    }
    // Clicks the centre of the cell's visual rectangle on the viewport, so the grid's own mouse
    // handling selects the cell as a user click would.
    void clickCell(ParamGrid* g, int row, int col)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, col)).center());
    }
    // Type 3 with one entrance segment "矩形" 6 x 6, li 15, zeta 0.5.
    void shortInletCase()
    {
        clickRadio("Opt2(3)");
        setCell(10, "1");
        // Moving the selection off row 10 commits the count, so the segment grid resizes.
        clickCell(grid, 0, 1);   // the segment grid follows the count
        grid->commitEdit();
        // With a count of 1 the grid holds only the rows above the first segment row plus segment
        // row 2.
        ASSERT_EQ(segments->Rows(), 3);
        // Columns 1 to 7 of the segment row: li, shape, the two sizes, radius, zeta and n; zeta
        // sits in column 6, which later checks read back.
        const QStringList cells{"15", "矩形", "6", "6", "0", "0.5", "0.014"};
        for (int c = 0; c < cells.size(); ++c)
            segments->setTextMatrix(2, c + 1, cells[c]);
    }
    // The report is split on CRLF. After the last line end this leaves an empty final entry, which
    // the shown-report comparison drops.
    QStringList reportLines() const { return QString::fromUtf8(fileBytes("工程1.txt")).split("\r\n"); }
    // The rows of the aerated-depth table as number columns.
    QList<QStringList> aeratedRows() const
    {
        const QStringList r = reportLines();
        QList<QStringList> rows;
        // Skips the heading and the two lines after it, then takes indented lines until the first
        // unindented line or the end of the report.
        for (int k = r.indexOf("【掺气水流的水深计算】") + 3; k < r.size() && r[k].startsWith(' '); ++k)
            rows << r[k].split(' ', Qt::SkipEmptyParts);
        return rows;
    }
    // The chooser frames hide these buttons, so this is true only while no chooser frame is open.
    bool runButtonsShown() const
    {
        return !child<QWidget>("CmdOpen")->isHidden() && !child<QWidget>("CmdCAL1")->isHidden();
    }
    // Clears the box and types key by key, so each keystroke's text signals fire as they would for
    // a user, not just one change as setText would give.
    void typeInto(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the window's handler.
    void chooseFitting(int type)
    {
        auto* cbo = child<QComboBox>("CboZita");
        cbo->setCurrentIndex(type);
        emit cbo->activated(type);
    }
    // A click on the check box toggles it, so ticking twice unticks.
    void tick(int type) { QTest::mouseClick(child<QCheckBox>(QStringLiteral("CheckZita(%1)").arg(type)), Qt::LeftButton); }
    QString sum() const { return child<QLabel>("LblZita")->text(); }
    // Maps chart coordinates to pixels at the chart's current size. A move carries no pressed
    // button and a press carries the left one. sendEvent delivers the event synchronously.
    void chartMouse(QEvent::Type type, QPointF xy)
    {
        QWidget* chart = child<QWidget>("PicZitaChart");
        const QPointF px = radialChartToPixel(xy, QSizeF(chart->size()));
        QMouseEvent e(type, px, chart->mapToGlobal(px), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &e);
    }

    ParamGrid* segments = nullptr;
};

TEST_F(ShortInletWindow, ComputesOnceAndReopens)
{
    open();
    shortInletCase();
    compute();
    EXPECT_EQ(w->lastOutcome(), RunOutcome::Completed);
    EXPECT_EQ(ui.count("好消息"), 1);
    EXPECT_EQ(files(), (QStringList{"工程1.SD", "工程1.txt"}));
    const QStringList r = reportLines();
    EXPECT_EQ(r[3], "计算类型：进口段设有压短洞的无压泄流隧洞计算");
    const int params = r.indexOf("一、已知参数");
    // indexOf from `params` finds the first blank line after the heading.
    EXPECT_EQ(r.indexOf("", params), params + 18);   // 17 parameter lines
    EXPECT_TRUE(r.contains("流量系数μ=0.642"));
    EXPECT_TRUE(r.contains("泄流量Q=354.692(m3/s)"));
    EXPECT_TRUE(r.contains("注：起始断面从闸后收缩断面位置开始，lc≈8.400(m)"));
    const QList<QStringList> rows = aeratedRows();
    ASSERT_FALSE(rows.isEmpty());
    // Columns 2 and 3 are the depth before and after aeration, as the smooth-surface check below
    // relies on.
    EXPECT_EQ(rows[0], (QStringList{"0", "0.000", "6.000", "6.129"}));
    const int slope = r.indexOf("【压坡线】");
    const QStringList first = r[slope + 2].split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[4], "147.413");
    EXPECT_EQ(first[5], "142.465");
    // The window shows the report file's lines joined with plain newlines under its own heading
    // line.
    EXPECT_EQ(shownReport(), "【计算说明书】\n" + r.mid(0, r.size() - 1).join("\n"));

    // A smooth surface entrains no air.
    setCell(16, "0");
    compute();
    for (const QStringList& row : aeratedRows())
        EXPECT_EQ(row[3], row[2]) << row.join(' ').toStdString();

    // The project reopens in the 17-row layout.
    clickRadio("Opt2(0)");
    EXPECT_EQ(grid->Rows(), 15);
    openProject(filePath("工程1.SD"));
    EXPECT_EQ(grid->Rows(), 17);
    EXPECT_EQ(cell(10), "1");
    EXPECT_EQ(cell(16), "0");
    EXPECT_EQ(segments->TextMatrix(2, 6), "0.5");
}

TEST_F(ShortInletWindow, RefusesAHeadBelowTheContractionAndNoSegments)
{
    open();
    shortInletCase();
    // Two refused inputs are tried one at a time, an upstream level of 101 and a segment count of
    // 0. Each restores the kept value afterwards, so every pass changes only one cell.
    for (auto [row, value] : {std::pair{0, "101"}, {10, "0"}}) {
        ui.clear();
        const QString kept = cell(row);
        setCell(row, value);
        compute();
        ASSERT_EQ(ui.messages.size(), 1u) << row;
        // The message names the refused row by its label in column 0.
        EXPECT_TRUE(ui.messages[0].text.contains(grid->TextMatrix(row, 0))) << ui.messages[0].text.toStdString();
        EXPECT_EQ(ui.count("好消息"), 0);
        EXPECT_FALSE(QFile::exists(filePath("工程1.txt")));
        EXPECT_TRUE(computeEnabled());
        setCell(row, kept);
    }
}

TEST_F(ShortInletWindow, GateTablesFillTheEpsilonRow)
{
    open();
    auto* cmd4 = child<QToolButton>("Cmd4");
    // Cmd4 shows only for type 3, with the eps row selected and the plain plate form chosen in row
    // 5.
    clickCell(grid, 6, 1);   // type 0: no tables
    EXPECT_TRUE(cmd4->isHidden());
    clickRadio("Opt2(3)");
    clickCell(grid, 6, 1);
    EXPECT_FALSE(cmd4->isHidden());
    clickCell(grid, 4, 1);
    EXPECT_TRUE(cmd4->isHidden());
    // Only beside the plain plate form's eps.
    choose(5, 1);
    grid->commitEdit();
    ASSERT_EQ(cell(5), "压板段斜率1:4");
    clickCell(grid, 6, 1);
    EXPECT_TRUE(cmd4->isHidden());
    choose(5, 0);
    grid->commitEdit();
    clickCell(grid, 6, 1);
    QTest::mouseClick(cmd4, Qt::LeftButton);
    QWidget* frame = child<QWidget>("Frame7");
    EXPECT_FALSE(frame->isHidden());
    EXPECT_FALSE(runButtonsShown());

    ParamGrid* plane = child<ParamGrid>("MSFlexGrid5");
    ParamGrid* radial = child<ParamGrid>("MSFlexGrid6");
    // A value cell of either table writes into the eps row. The header cells clicked next leave
    // 0.645 in place.
    clickCell(plane, 3, 2);
    EXPECT_EQ(cell(6), "0.645");
    clickCell(plane, 1, 0);   // "ε"
    clickCell(plane, 0, 1);   // an e/a value
    clickCell(radial, 5, 0);
    EXPECT_EQ(cell(6), "0.645");
    clickCell(radial, 2, 4);
    EXPECT_EQ(cell(6), "0.712");

    auto* ea = child<QLabel>("Label15");
    auto* ca = child<QLabel>("Label18");
    EXPECT_EQ(ea->text(), "e/a=");
    EXPECT_EQ(ca->text(), "c/a=");
    // Text9 drives both ratio labels: c/a becomes 9 over the 6 typed here.
    QTest::keyClicks(child<QLineEdit>("Text9"), "6");
    EXPECT_EQ(ea->text(), "e/a=0.500");
    QTest::keyClicks(child<QLineEdit>("Text10"), "9");
    EXPECT_EQ(ca->text(), "c/a=1.500");
    // An empty or zero Text9 leaves both labels showing their last ratios.
    for (const char* a : {"", "0"}) {
        child<QLineEdit>("Text9")->setText(a);
        EXPECT_EQ(ea->text(), "e/a=0.500");
        EXPECT_EQ(ca->text(), "c/a=1.500");
    }

    QTest::mouseClick(child<QPushButton>("Cmd5"), Qt::LeftButton);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(runButtonsShown());
}

TEST_F(ShortInletWindow, ChooserSumsIntoTheRowThatOpenedIt)
{
    open();
    child<QTabWidget>("SSTab2")->setCurrentIndex(1);
    // Row 3 is preset so the test can show that closing the chooser writes only the row that
    // opened it.
    segments->setTextMatrix(3, 6, "0.3");
    clickCell(segments, 2, 6);
    auto* cmd3 = child<QToolButton>("Cmd3");
    ASSERT_FALSE(cmd3->isHidden());
    QTest::mouseClick(cmd3, Qt::LeftButton);
    QWidget* frame = child<QWidget>("FraZita");
    EXPECT_FALSE(frame->isHidden());
    EXPECT_FALSE(runButtonsShown());

    chooseFitting(2);   // 进口
    tick(2);
    typeInto(child<QLineEdit>("TxtZita(2)"), "0.5");
    chooseFitting(8);   // 缓弯管
    tick(8);
    for (auto [k, v] : {std::pair{0, "1"}, {1, "2"}, {2, "90"}})
        typeInto(child<QLineEdit>(QStringLiteral("TxtZita8(%1)").arg(k)), v);
    // The bend's zeta is derived from its three typed entries. The sum 0.5 + 0.145 gives 0.645.
    EXPECT_EQ(child<QLineEdit>("TxtZita(8)")->text(), "0.145");
    EXPECT_EQ(sum(), "Σζ=0.645");
    // Closing writes the sum into the opening row, then unticks every fitting and resets the sum.
    QTest::mouseClick(child<QPushButton>("CmdZita"), Qt::LeftButton);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(runButtonsShown());
    EXPECT_EQ(segments->TextMatrix(2, 6), "0.645");
    EXPECT_EQ(segments->TextMatrix(3, 6), "0.3");
    EXPECT_FALSE(child<QCheckBox>("CheckZita(8)")->isChecked());
    EXPECT_FALSE(child<QLineEdit>("TxtZita(8)")->isEnabled());
    EXPECT_EQ(sum(), "Σζ=0");

    // Opened and closed with nothing ticked: the cell stays.
    clickCell(segments, 3, 6);
    QTest::mouseClick(cmd3, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("CmdZita"), Qt::LeftButton);
    EXPECT_EQ(segments->TextMatrix(3, 6), "0.3");

    // The radial-gate chart: the read-out follows the pointer; a click
    // takes the value only while the gate is ticked.
    QTest::mouseClick(cmd3, Qt::LeftButton);
    chooseFitting(13);
    chartMouse(QEvent::MouseMove, {0.5, 0.1});
    EXPECT_EQ(child<QLabel>("Label25")->text(), "0.566, 0.120");
    // Pressing while the gate is unticked leaves its value and the sum at 0.
    chartMouse(QEvent::MouseButtonPress, {0.5, 0.1});
    EXPECT_EQ(child<QLineEdit>("TxtZita(13)")->text(), "0");
    EXPECT_EQ(sum(), "Σζ=0");
    tick(13);
    chartMouse(QEvent::MouseButtonPress, {0.5, 0.1});
    EXPECT_EQ(child<QLineEdit>("TxtZita(13)")->text(), "0.120");
    EXPECT_EQ(sum(), "Σζ=0.120");
    // The chooser was opened from row 3 this time, so the gate's value lands there.
    QTest::mouseClick(child<QPushButton>("CmdZita"), Qt::LeftButton);
    EXPECT_EQ(segments->TextMatrix(3, 6), "0.120");
}

}  // namespace

// The chooser's pages are made when their fitting is first chosen and
// their pictures drawn when first shown, not when the window opens (the
// window once made all 22 pages and drew their pictures at open); a picture
// is laid out at its size from the start, so showing it moves nothing.
TEST_F(ShortInletWindow, FittingPagesAreMadeWhenFirstChosen)
{
    open();
    // Finds the page's picture label by its minimum size, which is set before any pixmap is drawn.
    // It gives nullptr while the page has not been made.
    auto picture = [this](int type) -> QLabel* {
        for (QLabel* l : child<QWidget>(QStringLiteral("PicZita(%1)").arg(type))->findChildren<QLabel*>())
            if (l->minimumSize() == zetaFittingPictureSize(type))
                return l;
        return nullptr;
    };
    ASSERT_NE(picture(0), nullptr) << "the page the chooser opens at";
    EXPECT_TRUE(picture(0)->pixmap().isNull()) << "the chooser is closed";
    for (int t = 1; t < zeta::FittingCount; ++t)
        EXPECT_TRUE(child<QWidget>(QStringLiteral("PicZita(%1)").arg(t))->children().isEmpty()) << t;

    child<QTabWidget>("SSTab2")->setCurrentIndex(1);
    clickCell(segments, 2, 6);
    QTest::mouseClick(child<QToolButton>("Cmd3"), Qt::LeftButton);
    chooseFitting(8);
    ASSERT_NE(picture(8), nullptr);
    const QRect before = picture(8)->geometry();
    // Drawing happens only once pending events run. The geometry check shows the label kept its
    // size when the pixmap arrived.
    QApplication::processEvents();
    EXPECT_EQ(picture(8)->pixmap().size(), zetaFittingPictureSize(8));
    EXPECT_EQ(picture(8)->geometry(), before);
    // Both images are converted to ARGB32, so only pixels are compared, not storage formats.
    EXPECT_EQ(picture(8)->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              zetaFittingPicture(8).convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(child<QWidget>("PicZita(3)")->children().isEmpty());

    // A page made late takes the chooser's state and its place in the tab
    // order: after the last control of the page before it that was made.
    chooseFitting(2);
    tick(2);
    chooseFitting(5);
    EXPECT_FALSE(child<QCheckBox>("CheckZita(5)")->isChecked());
    chooseFitting(2);
    EXPECT_TRUE(child<QCheckBox>("CheckZita(2)")->isChecked());
    EXPECT_TRUE(child<QLineEdit>("TxtZita(2)")->isEnabled());
    // Walks the focus chain from CmdZita round to itself. The pages made so far (0 at open, then
    // 8, 2 and 5) appear in page order, not in the order they were made.
    QStringList tabOrder;  // the tick boxes met going on from "返回"
    for (QWidget* at = child<QWidget>("CmdZita")->nextInFocusChain(); at != child<QWidget>("CmdZita");
         at = at->nextInFocusChain()) {
        if (at->objectName().startsWith(QLatin1String("CheckZita(")))
            tabOrder << at->objectName();
    }
    EXPECT_EQ(tabOrder, (QStringList{"CheckZita(0)", "CheckZita(2)", "CheckZita(5)", "CheckZita(8)"}));
}
