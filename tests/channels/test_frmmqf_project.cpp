// Saving and reopening open-channel projects, and the width-depth panel.
#include "frmmqf_fixture.h"

#include "platform/numericedit.h"

#include <QGroupBox>
#include <QLabel>
#include <QStringEncoder>
#include <QToolButton>

namespace {

using Project = MqfWindow;

struct Snapshot {
    int target;
    int section;
    QStringList labels, values;
    bool operator==(const Snapshot& o) const
    {
        return target == o.target && section == o.section && labels == o.labels && values == o.values;
    }
};

Snapshot snap(FrmMQF* w, ParamGrid* g)
{
    Snapshot s{w->target(), g->choiceAt(0, 1)->currentIndex(), {}, {}};
    for (int r = 0; r < g->Rows(); ++r) {
        s.labels << g->TextMatrix(r, 0);
        s.values << g->TextMatrix(r, 1);
    }
    return s;
}

TEST_F(Project, ReopenRestoresTargetSectionAndEveryRow)
{
    open(0);
    clickTarget(1);
    choose(0, 6);  // compound section with berms
    ASSERT_EQ(grid->Rows(), 16);
    for (int r = 1; r < 16; ++r)
        grid->setTextMatrix(r, 1, QString::number(r * 1.5 + 0.25));
    grid->setTextMatrix(15, 1, QStringLiteral("0.03,5"));  // a comma survives the file
    const Snapshot saved = snap(w.get(), grid);
    compute();
    const QString path = QDir(folder()).filePath(QStringLiteral("工程1.mqj"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(fileBytes(QStringLiteral("工程1.mqj")).count("\r\n"), 17);

    clickTarget(4);
    grid->setTextMatrix(1, 1, QStringLiteral("9"));
    ASSERT_FALSE(snap(w.get(), grid) == saved);
    ui.clear();

    ui.openFileAnswers.push_back(path);
    openProject();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.lastOpenTitle, QStringLiteral("打开工程"));
    EXPECT_TRUE(ui.lastOpenFilter.contains(QStringLiteral("*.mqj")));
    const Snapshot back = snap(w.get(), grid);
    EXPECT_EQ(back.target, 1);
    EXPECT_EQ(back.section, 6);
    EXPECT_EQ(back.labels, saved.labels);
    EXPECT_EQ(back.values, saved.values);
    EXPECT_EQ(grid->RowHeight(3), 0);
    EXPECT_EQ(grid->RowHeight(0), 308);
    // The folder and name boxes are not the file's.
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TxtName"))->text(), QStringLiteral("工程1"));
}

TEST_F(Project, ReopenOfAWidthTargetKeepsItsRowLabels)
{
    open(0);
    clickTarget(5);
    grid->setTextMatrix(5, 1, QStringLiteral("2.5"));
    const Snapshot saved = snap(w.get(), grid);
    compute();
    clickTarget(0);
    ui.openFileAnswers.push_back(QDir(folder()).filePath(QStringLiteral("工程1.mqj")));
    openProject();
    EXPECT_TRUE(snap(w.get(), grid) == saved);
    EXPECT_EQ(grid->RowHeight(0), 0);
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Cmd6"))->isVisible());
}

TEST_F(Project, CancelledOrDamagedFilesChangeNothing)
{
    open(0);
    compute();
    const QByteArray bytes = fileBytes(QStringLiteral("工程1.mqj"));
    clickTarget(2);
    grid->setTextMatrix(2, 1, QStringLiteral("7.5"));
    const Snapshot before = snap(w.get(), grid);
    ui.clear();

    // Cancelled dialog.
    openProject();
    EXPECT_TRUE(snap(w.get(), grid) == before);
    EXPECT_TRUE(ui.messages.empty());

    auto writeFile = [&](const QString& name, const QByteArray& content) {
        const QString p = QDir(folder()).filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return p;
    };
    const struct {
        const char* name;
        QByteArray content;
    } damaged[] = {
        {"short.mqj", bytes.left(bytes.indexOf("\"1.05\""))},          // ends early
        {"target.mqj", QByteArray("\"9\"\r\n").append(bytes.mid(5))},  // no such target
        {"target2.mqj", QByteArray("\"x\"\r\n").append(bytes.mid(5))}, // not a number
        {"compound.mqj", QByteArray("\"3\"\r\n\"6\"\r\n").append(bytes.mid(10))},  // refused pair
        {"binary.mqj", QByteArray("\"0\"\r\n\0\0\0\x01", 9)},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        ui.openFileAnswers.push_back(writeFile(QString::fromUtf8(d.name), d.content));
        openProject();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].title, QStringLiteral("好消息"));
        EXPECT_TRUE(snap(w.get(), grid) == before);
        ui.clear();
    }

    // A file from an older installation, in GB18030, opens.
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\"10\""), QStringLiteral("\"12\""));
    QStringEncoder gbk("GB18030");
    ui.openFileAnswers.push_back(writeFile(QStringLiteral("old.mqj"), QByteArray(gbk(text))));
    openProject();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(w->target(), 0);
    EXPECT_EQ(cell(5), QStringLiteral("12"));
}

TEST_F(Project, ProfileProjectRestoresListsAndRows)
{
    open(1);
    choose(1, 0);  // upstream end
    choose(2, 3);
    choose(0, 4);  // compound section
    grid->setTextMatrix(4, 1, QStringLiteral("6.5"));
    grid->setTextMatrix(13, 1, QStringLiteral("1.5"));
    const Snapshot saved = snap(w.get(), grid);
    compute();  // the file is written before anything is computed
    const QByteArray bytes = fileBytes(QStringLiteral("工程1.mqf"));
    EXPECT_TRUE(bytes.startsWith("\"4\"\r\n\"上游端\"\r\n\"堰槛边缘成锐角\"\r\n\"500\"\r\n\"6.5\"\r\n"))
        << bytes.constData();
    EXPECT_EQ(bytes.count("\r\n"), 14);

    choose(1, 1);
    choose(2, 0);
    choose(0, 0);
    ui.clear();
    ui.openFileAnswers.push_back(QDir(folder()).filePath(QStringLiteral("工程1.mqf")));
    openProject();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.lastOpenFilter.contains(QStringLiteral("*.mqf")));
    EXPECT_TRUE(snap(w.get(), grid) == saved);
    // The lists in force agree with what the rows show.
    EXPECT_EQ(grid->choiceAt(1, 1)->currentIndex(), 0);
    EXPECT_EQ(grid->choiceAt(2, 1)->currentIndex(), 3);
}

class RatioPanel : public MqfWindow {
protected:
    void openPanel()
    {
        open(0);
        clickTarget(5);
        QTest::mouseClick(child<QToolButton>(QStringLiteral("Cmd6")), Qt::LeftButton);
        ASSERT_TRUE(child<QGroupBox>(QStringLiteral("Frame3"))->isVisible());
    }
    QString label(const char* name) { return child<QLabel>(QString::fromUtf8(name))->text(); }
    void returnValue() { QTest::mouseClick(child<QPushButton>(QStringLiteral("Cmd7")), Qt::LeftButton); }
    // The user edits the side-slope row through the grid's editor.
    void typeSideSlope(const QString& text)
    {
        grid->floatEditor(6, 1);
        grid->editor()->setText(text);
        grid->commitEdit();
    }
};

TEST_F(RatioPanel, DefaultsAndReturnIntoTheGrid)
{
    openPanel();
    EXPECT_EQ(label("Label6"), QStringLiteral("边坡系数m=0.5"));
    EXPECT_EQ(label("Label2"), QStringLiteral("水力最佳断面的宽深比βm=1.236"));
    EXPECT_EQ(label("Label5"), QStringLiteral("实用经济断面的宽深比β=3.374"));
    returnValue();
    EXPECT_FALSE(child<QGroupBox>(QStringLiteral("Frame3"))->isVisible());
    EXPECT_EQ(cell(5), QStringLiteral("3.374"));
}

TEST_F(RatioPanel, SideSlopeEditsRefreshAllLinesAndAreaRatioOnlyBeta)
{
    openPanel();
    struct Case {
        const char* m;
        const char* betaM;
        const char* beta;
    };
    const Case cases[] = {{"1", "0.828", "3.080"}, {"0", "2.000", "4.463"}};
    for (const Case& c : cases) {
        typeSideSlope(QString::fromUtf8(c.m));
        EXPECT_EQ(label("Label6"), QStringLiteral("边坡系数m=") + QString::fromUtf8(c.m));
        EXPECT_EQ(label("Label2"), QStringLiteral("水力最佳断面的宽深比βm=") + QString::fromUtf8(c.betaM));
        EXPECT_EQ(label("Label5"), QStringLiteral("实用经济断面的宽深比β=") + QString::fromUtf8(c.beta));
    }
    // alpha = 1: the practical section is the best one.
    QLineEdit* alpha = child<QLineEdit>(QStringLiteral("Text3"));
    alpha->setText(QStringLiteral("1"));
    EXPECT_EQ(label("Label5"), QStringLiteral("实用经济断面的宽深比β=2.000"));
    // Typing alpha leaves the other two lines alone.
    grid->setTextMatrix(6, 1, QStringLiteral("0.5"));
    alpha->setText(QStringLiteral("1.04"));
    EXPECT_EQ(label("Label6"), QStringLiteral("边坡系数m=0"));
    EXPECT_EQ(label("Label5"), QStringLiteral("实用经济断面的宽深比β=3.374"));
}

TEST_F(RatioPanel, AreaRatioBelowOneHandsNothingBack)
{
    openPanel();
    grid->setTextMatrix(5, 1, QStringLiteral("2.5"));
    for (const char* a : {"0.9", "0", ""}) {
        child<QLineEdit>(QStringLiteral("Text3"))->setText(QString::fromUtf8(a));
        EXPECT_FALSE(label("Label5").contains(QStringLiteral("=")));
        returnValue();
        EXPECT_EQ(cell(5), QStringLiteral("2.5")) << a;
        QTest::mouseClick(child<QToolButton>(QStringLiteral("Cmd6")), Qt::LeftButton);
    }
    EXPECT_TRUE(label("Label5").contains(QStringLiteral("α")));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
