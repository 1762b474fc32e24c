// The water-surface profile calculator through its window, and its chart.
#include "frmmqf_fixture.h"

#include "channels/mqfchart.h"
#include "platform/rtfwriter.h"

#include <QDirIterator>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>

namespace {

using MqfProfile = MqfWindow;

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

TEST_F(MqfProfile, DefaultInputsEndToEnd)
{
    open(1);
    compute();
    ASSERT_EQ(ui.messages.size(), 1u) << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息"));

    EXPECT_EQ(fileBytes(QStringLiteral("工程1.mqf")),
              QStringLiteral("\"0\"\r\n\"下游端\"\r\n\"无摩阻损失\"\r\n\"350\"\r\n\"4\"\r\n\"360\"\r\n"
                             "\"0.001\"\r\n\"0.014\"\r\n\"1.05\"\r\n\"10\"\r\n\"0.5\"\r\n")
                  .toUtf8());
    // The project and the document, no temporaries.
    EXPECT_EQ(filesIn(folder()),
              QStringList({QStringLiteral("工程1.mqf"), QStringLiteral("工程1计算说明书.rtf")}));

    const QByteArray rtf = fileBytes(QStringLiteral("工程1计算说明书.rtf"));
    for (const char* text : {"【计算说明书】", "计算类型：明渠非均匀流", "计算方法：分段累计法",
                             "水面曲线为bⅠ型降水曲线", "经插值计算，流程为", "三、图形结果"})
        EXPECT_TRUE(rtf.contains(RtfWriter::escape(QString::fromUtf8(text)))) << text;
    EXPECT_EQ(rtf.count("\\pict"), 1);
    EXPECT_TRUE(rtf.contains("\\pngblip"));

    const QString shown = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("【计算说明书】\n本工程采用")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\n三、图形结果\n") + QString(58, QLatin1Char(' '))));

    // The hidden result table holds the sections; their steps add up to L.
    auto* rows = child<QTableWidget>(QStringLiteral("MSFlexGrid2"));
    ASSERT_GT(rows->rowCount(), 2);
    double sum = 0;
    for (int r = 0; r < rows->rowCount(); ++r)
        sum += rows->item(r, 1)->text().toDouble();
    EXPECT_NEAR(sum, 360.0, 0.01);
    EXPECT_EQ(rows->item(0, 0)->text(), QStringLiteral("4.679"));  // started at hk
}

TEST_F(MqfProfile, ExponentMethodIsNamedAndRuns)
{
    open(1);
    clickRadio(QStringLiteral("Opt(1)"));
    compute();
    ASSERT_EQ(ui.count(QStringLiteral("好消息")), 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    const QString shown = child<ReportView>(QStringLiteral("Txt2"))->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("\n计算方法：水力指数法\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("水力指数x=")));
}

TEST_F(MqfProfile, RefusalsAndFailuresGiveNoCompletion)
{
    struct Case {
        int controlEnd;  // list index
        int row;
        const char* text;
        const char* title;
        const char* messageHas;
    };
    const Case cases[] = {
        {0, 4, "4", "错误", "请重新选择控制端！"},   // mild slope, upstream end
        {1, 5, "0", "提示", "流程长L(m)"},            // L must be positive
        {1, 3, "", "提示", "流量Q(m3/s)"},
        {1, 9, "-1", "提示", "渠底宽度b(m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageHas);
        open(1);
        choose(1, c.controlEnd);
        grid->setTextMatrix(c.row, 1, QString::fromUtf8(c.text));
        compute();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(ui.messages[0].text.contains(QString::fromUtf8(c.messageHas)))
            << ui.messages[0].text.toStdString();
        EXPECT_TRUE(child<ReportView>(QStringLiteral("Txt2"))->toPlainText().isEmpty());
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("工程1计算说明书.rtf"))));
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("CmdCAL1"))->isEnabled());
        ui.clear();
        w.reset();
    }
}

// With the contracted section as its control end (the defaults: h0 5.597 m,
// hk 4.679 m) a start below hk traces its cⅠ profile; a start at or above hk
// is refused by name before any report is written, by either method.
TEST_F(MqfProfile, AContractedSectionStartsBelowTheCriticalDepth)
{
    const struct {
        const char* h;
        bool computed;
    } cases[] = {{"2", true}, {"4.68", false}, {"5", false}, {"8", false}};
    for (int method : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.h) + (method ? " exponent" : " step"));
            open(1);
            choose(1, 2);
            if (method)
                clickRadio(QStringLiteral("Opt(1)"));
            grid->setTextMatrix(4, 1, QString::fromLatin1(c.h));
            compute();
            ASSERT_EQ(ui.messages.size(), 1u);
            const QString rtf = QDir(folder()).filePath(QStringLiteral("工程1计算说明书.rtf"));
            if (c.computed) {
                EXPECT_EQ(ui.messages[0].title, QStringLiteral("好消息")) << ui.messages[0].text.toStdString();
                EXPECT_GT(child<QTableWidget>(QStringLiteral("MSFlexGrid2"))->rowCount(), 2);
                EXPECT_TRUE(child<ReportView>(QStringLiteral("Txt2"))->toPlainText().contains(
                    QStringLiteral("水面曲线为cⅠ型壅水曲线")));
                EXPECT_TRUE(QFile::exists(rtf));
            } else {
                EXPECT_EQ(ui.messages[0].title, QStringLiteral("错误"));
                const QString h = QStringLiteral("起始水深h=") + numfmt::f3(QString::fromLatin1(c.h).toFloat());
                for (const QString& named : {h, QStringLiteral("临界水深hk=4.679(m)"), QStringLiteral("上游端收缩断面处")})
                    EXPECT_TRUE(ui.messages[0].text.contains(named))
                        << ui.messages[0].text.toStdString() << " lacks " << named.toStdString();
                EXPECT_TRUE(child<ReportView>(QStringLiteral("Txt2"))->toPlainText().isEmpty());
                EXPECT_FALSE(QFile::exists(rtf));
            }
            ui.clear();
            w.reset();
            QFile::remove(rtf);
        }
    }
}

TEST_F(MqfProfile, UnwritableDocumentNamesThePath)
{
    open(1);
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("工程1计算说明书.rtf")));
    compute();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].title, QStringLiteral("好消息"));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("工程1计算说明书.rtf")));
}

TEST_F(MqfProfile, SideButtonsFollowTheClickedRow)
{
    open(1);
    auto visible = [&](const char* name) { return child<QToolButton>(QString::fromUtf8(name))->isVisible(); };
    const struct {
        int row;
        bool roughness, profile;
    } cases[] = {{7, true, false}, {1, false, true}, {4, false, false}};
    for (const auto& c : cases) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(c.row, 1)).center());
        EXPECT_EQ(visible("Cmd2"), c.roughness) << c.row;
        EXPECT_EQ(visible("Cmd5"), c.roughness) << c.row;
        EXPECT_EQ(visible("Cmd3"), c.profile) << c.row;
        EXPECT_EQ(visible("Cmd4"), c.profile) << c.row;
    }
}

// ---------------------------------------------------------------------------
// The chart alone

ProfileChartData sampleProfile(float i, bool fromDownstream)
{
    ProfileChartData d;
    d.L = 100;
    d.i = i;
    d.h0 = 3;
    d.hk = 1;
    d.startDepth = 2;
    d.levelAtL = 2.4f;
    d.fromDownstream = fromDownstream;
    for (int k = 0; k <= 4; ++k) {
        ProfileRow r;
        r.depth = 2.0f + 0.1f * k;
        r.length = 25;
        d.rows.push_back(r);
    }
    return d;
}

enum class Ink { Black, Red, Blue };

bool isInk(QRgb p, Ink ink)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    switch (ink) {
    case Ink::Black: return r < 90 && g < 90 && b < 90;
    case Ink::Red: return r > 150 && g < 110 && b < 110;
    case Ink::Blue: return b > 150 && r < 110 && g < 110;
    }
    return false;
}

// Whether ink of that colour lies within two pixels of the world point
// (x, depth above the bed).
bool inkNear(const QImage& img, const ProfileChartData& d, double x, double depth, Ink ink)
{
    const ProfileChartRange r = profileChartRange(d);
    const double bed = d.i >= 0 ? d.i * (d.L - x) : d.i * x;
    const int px = int((x - r.left) / (r.right - r.left) * img.width());
    const int py = int((r.top - (bed + depth)) / (r.top - r.bottom) * img.height());
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint p(px + dx, py + dy);
            if (img.rect().contains(p) && isInk(img.pixel(p), ink))
                return true;
        }
    return false;
}

TEST(MqfProfileChart, LinesAndSurfaceWhereTheyBelong)
{
    struct Case {
        float i;
        bool fromDownstream;
        bool normalLine;
    };
    for (const Case c : {Case{0.01f, true, true}, Case{0.01f, false, true}, Case{0.0f, true, false},
                         Case{-0.01f, false, false}}) {
        SCOPED_TRACE(testing::Message() << "i=" << c.i << " downstream=" << c.fromDownstream);
        const ProfileChartData d = sampleProfile(c.i, c.fromDownstream);
        const QImage img = drawProfileChart(d);
        ASSERT_EQ(img.size(), profileChartSize());
        EXPECT_TRUE(inkNear(img, d, 50, 0, Ink::Black));   // the bed
        EXPECT_TRUE(inkNear(img, d, 50, 1, Ink::Red));     // Hk-Hk
        EXPECT_EQ(inkNear(img, d, 50, 3, Ink::Red), c.normalLine);
        // The surface starts at the control section with its depth 2.0 and
        // reaches 2.4 at the other end.
        const double start = c.fromDownstream ? 99 : 1;
        const double end = c.fromDownstream ? 1 : 99;
        EXPECT_TRUE(inkNear(img, d, start, 2.0, Ink::Blue));
        EXPECT_TRUE(inkNear(img, d, end, 2.4, Ink::Blue));
    }
    // A profile that closed at its control section draws no surface.
    ProfileChartData one = sampleProfile(0.01f, true);
    one.rows.resize(1);
    const QImage img = drawProfileChart(one);
    EXPECT_FALSE(inkNear(img, one, 50, 2.2, Ink::Blue));
    EXPECT_TRUE(drawProfileChart(ProfileChartData{}).isNull());  // L = 0
}

}  // namespace
