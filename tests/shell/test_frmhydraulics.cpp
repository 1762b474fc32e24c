#include "common/testui.h"
#include "shell/bannerstrip.h"
#include "shell/externalapps.h"
#include "shell/frmhydraulics.h"
#include "shell/frmts.h"
#include "platform/core/mdlcal.h"
#include "platform/paramgrid.h"
#include "shell/panelcontrol.h"
#include "platform/windowregistry.h"
#include "platform/core/folders.h"
#include "common/widgetevents.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Stands in for the desktop: records what would be started or opened.
class FakeApps : public ExternalApps {
public:
    std::map<QString, QString> installed; // program name -> path
    bool startSucceeds = true;
    bool openSucceeds = true;
    QStringList started;
    QList<QUrl> opened;

    QString findProgram(const QString& name) override
    {
        auto it = installed.find(name);
        return it == installed.end() ? QString() : it->second;
    }
    bool startDetached(const QString& program) override
    {
        started << program;
        return startSucceeds;
    }
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return openSucceeds;
    }
};

// A stand-in calculator window: remembers the shared cells its load saw.
class FakeWindow : public QWidget {
public:
    explicit FakeWindow(const QString& name)
    {
        setObjectName(name);
        loadChannelMode = cal().ChannelMode;
        loadParamP = cal().ParamP;
        loadWeirVariant = cal().WeirVariant;
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("Frame1"));
    }
    // A stand-in for the open-channel window: it gets its mode from its
    // factory and sets its own title and frame from it, as the real one does.
    FakeWindow(const QString& name, int mode) : FakeWindow(name)
    {
        factoryMode = mode;
        setWindowTitle(mode == 0 ? QStringLiteral("明渠均匀流") : QStringLiteral("明渠非均匀流"));
        findChild<QWidget*>(QStringLiteral("Frame1"))->setVisible(mode == 1);
    }
    int loadChannelMode;
    float loadParamP;
    int loadWeirVariant;
    int factoryMode = -1;
};

struct ExpectedNode {
    const char* text;
    const char* parent;  // the parent's text; nullptr at the top
    bool bold;
    bool expanded;
};

const std::vector<std::vector<ExpectedNode>> kExpectedTrees = {
    {
        {"施工导流", nullptr, true, false},
        {"坝体缺口、梳齿、过水围堰", "施工导流", false, false},
        {"宽顶堰", "坝体缺口、梳齿、过水围堰", false, false},
        {"台形堰", "坝体缺口、梳齿、过水围堰", false, false},
        {"侧堰", "坝体缺口、梳齿、过水围堰", false, false},
        {"斜交堰", "坝体缺口、梳齿、过水围堰", false, false},
        {"弧形堰", "坝体缺口、梳齿、过水围堰", false, false},
        {"明渠(渡槽)泄流", "施工导流", false, false},
        {"明渠均匀流", "明渠(渡槽)泄流", false, false},
        {"明渠非均匀流(棱柱形渠道)", "明渠(渡槽)泄流", false, false},
        {"隧洞、涵洞、底孔导流", "施工导流", false, false},
        {"施工截流", nullptr, true, true},
        {"单戗立堵截流水力计算", "施工截流", false, false},
        {"联合泄流曲线计算", nullptr, true, false},
        {"水库调洪演算", nullptr, true, false},
        {"波浪爬高计算", nullptr, true, false},
    },
    {
        {"堰闸泄流能力计算", nullptr, true, false},
        {"堰流", "堰闸泄流能力计算", false, false},
        {"侧堰", "堰闸泄流能力计算", false, false},
        {"闸孔出流", "堰闸泄流能力计算", false, false},
        {"泄水建筑物下游消能防冲水力计算", nullptr, true, true},
        {"底流式消能工水力计算", "泄水建筑物下游消能防冲水力计算", false, false},
        {"挑流式消能水力计算", "泄水建筑物下游消能防冲水力计算", false, false},
        {"溢洪道", nullptr, true, false},
        {"侧槽式变量流水面曲线计算", "溢洪道", false, false},
        {"水工隧洞", nullptr, true, false},
        {"美国气象局溃坝洪水预报简化模型", nullptr, true, false},
    },
    {
        {"渠道水力计算", nullptr, true, false},
        {"明渠均匀流", "渠道水力计算", false, false},
        {"明渠非均匀流(棱柱形渠道)", "渠道水力计算", false, false},
        {"明渠恒定非均匀渐变流水面曲线计算", "渠道水力计算", false, false},
        {"渠系建筑物水力计算", nullptr, true, false},
        {"交叉建筑物", "渠系建筑物水力计算", false, true},
        {"渐变段", "交叉建筑物", false, false},
        {"渡槽", "交叉建筑物", false, false},
        {"倒虹吸", "交叉建筑物", false, false},
        {"桥孔", "交叉建筑物", false, false},
        {"天然河道水面曲线计算", nullptr, true, false},
    },
    {
        {"管网水力计算", nullptr, true, false},
        {"环状管网计算", "管网水力计算", false, false},
        {"水击计算", nullptr, true, false},
        {"简单管道特征线法水击计算", "水击计算", false, false},
        {"引水系统水击压力计算", "水击计算", false, false},
        {"复杂管道水击参数计算", "水击计算", false, false},
    },
    {
        {"调压室水力学计算", nullptr, true, true},
        {"差动式调压室", "调压室水力学计算", false, false},
        {"阻抗式调压室", "调压室水力学计算", false, false},
        {"圆筒式调压室", "调压室水力学计算", false, false},
        {"双室式调压室", "调压室水力学计算", false, false},
        {"水电站引水渠非恒定流计算", nullptr, true, false},
        {"引水系统水击压力计算", nullptr, true, false},
        {"T(卜)形岔管局部水头损失计算", nullptr, true, false},
    },
    {
        {"关于", nullptr, false, false},
        {"计算器", nullptr, false, false},
        {"水工网论坛交流区", nullptr, false, false},
        {"万年历", nullptr, false, false},
        {"天气预报", nullptr, false, false},
    },
};

// Every heading: nodes that open nothing.
const std::vector<std::pair<int, const char*>> kHeadings = {
    {1, "施工导流"}, {1, "坝体缺口、梳齿、过水围堰"}, {1, "明渠(渡槽)泄流"}, {1, "施工截流"}, {2, "堰闸泄流能力计算"},
    {2, "泄水建筑物下游消能防冲水力计算"}, {2, "溢洪道"}, {3, "渠道水力计算"}, {3, "渠系建筑物水力计算"}, {3, "交叉建筑物"},
    {4, "管网水力计算"}, {4, "水击计算"}, {5, "调压室水力学计算"},
};

class MainWindowTest : public ::testing::Test {
protected:
    TestUi testUi;
    FakeApps apps;
    std::unique_ptr<FrmHydraulics> w;
    QStringList registeredHere;

    void SetUp() override
    {
        resetCal();
        setExternalApps(&apps);
        registerAllWindows();
        w = std::make_unique<FrmHydraulics>();
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        w.reset();
        unloadAllWindows();
        for (const QString& n : registeredHere)
            unregisterWindow(n);
        setExternalApps(nullptr);
        flushDeletes();
    }

    void registerFake(const QString& name)
    {
        registerWindow(name, [name] { return new FakeWindow(name); });
        registeredHere << name;
    }

    // A fake window that opens in a mode given by its factory (the shared
    // cell gives the mode when it is loaded without one).
    void registerFakeChannelWindow()
    {
        const QString name = QStringLiteral("FrmMQF");
        registerModeWindow(name, [name](int mode) { return new FakeWindow(name, mode); },
                           [] { return int(cal().ChannelMode); }, {0, 1});
        registeredHere << name;
    }

    FakeWindow* loadedFake(const QString& name)
    {
        return dynamic_cast<FakeWindow*>(loadedWindow(name));
    }

    // A real click on a node: its group opened, its parents expanded, the
    // node scrolled into view.
    void clickNode(int tree, const QString& text)
    {
        QTreeWidgetItem* item = w->node(tree, text);
        ASSERT_NE(item, nullptr) << tree << "/" << text.toStdString();
        w->PanelControl1->setGroupOpen(tree - 1, true);
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        QTreeWidget* view = w->treeView(tree);
        QApplication::processEvents();
        view->scrollToItem(item);
        const QRect r = view->visualItemRect(item);
        ASSERT_FALSE(r.isEmpty()) << tree << "/" << text.toStdString();
        clickAt(view->viewport(), r.center());
    }
};

TEST_F(MainWindowTest, WindowAndPanelGroups)
{
    EXPECT_EQ(w->objectName(), QStringLiteral("FrmHydraulics"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorbel 2010"));
    EXPECT_EQ(w->width(), 3215 / 15);
    EXPECT_TRUE(testUi.messages.empty());

    const QStringList captions = {"施工水力计算",       "水工建筑物泄流与消能",
                                  "渠道及渠系建筑物水力计算", "管道及管网水力计算",
                                  "水电站引水系统水力计算", "帮助"};
    PanelControl* panel = w->PanelControl1;
    EXPECT_EQ(panel->groupIconSize(), 24);
    EXPECT_EQ(panel->font().family(), QStringLiteral("微软雅黑"));
    EXPECT_TRUE(panel->font().bold());
    EXPECT_EQ(panel->font().pointSize(), 9);
    ASSERT_EQ(panel->groupCount(), 6);
    for (int k = 0; k < 6; ++k) {
        const PanelGroup& g = panel->groupAt(k);
        EXPECT_EQ(g.caption, captions[k]);
        EXPECT_EQ(g.number, k + 1);
        EXPECT_EQ(g.page, w->Picture4[size_t(k)]);
        EXPECT_EQ(w->treeView(k + 1)->parentWidget(), w->Picture4[size_t(k)]);
        EXPECT_EQ(w->treeView(k + 1)->objectName(), QStringLiteral("TreeView%1").arg(k + 1));
        EXPECT_EQ(panel->isGroupOpen(k), k == 0) << k;
        EXPECT_EQ(w->Picture4[size_t(k)]->isVisible(), k == 0) << k;
        const QSize iconSize = w->Image2[size_t(k)]->pixmap().size();
        EXPECT_EQ(iconSize, k == 1 ? QSize(23, 23) : QSize(24, 24)) << k;
    }
}

TEST_F(MainWindowTest, TreesHoldTheirNodesInOrder)
{
    for (int t = 1; t <= 6; ++t) {
        const auto& expected = kExpectedTrees[size_t(t - 1)];
        QTreeWidget* view = w->treeView(t);
        EXPECT_EQ(view->font().family(), QStringLiteral("微软雅黑"));
        EXPECT_FALSE(view->font().bold());
        int count = 0;
        for (QTreeWidgetItemIterator it(view); *it; ++it)
            ++count;
        EXPECT_EQ(count, int(expected.size())) << "tree " << t;
        for (size_t i = 0; i < expected.size(); ++i) {
            const ExpectedNode& e = expected[i];
            QTreeWidgetItem* item = w->node(t, int(i) + 1);
            ASSERT_NE(item, nullptr);
            const QString where = QStringLiteral("tree %1 node %2").arg(t).arg(i + 1);
            EXPECT_EQ(item->text(0), QString::fromUtf8(e.text)) << where.toStdString();
            EXPECT_EQ(item->parent(), e.parent ? w->node(t, QString::fromUtf8(e.parent)) : nullptr)
                << where.toStdString();
            EXPECT_EQ(item->font(0).bold(), e.bold) << where.toStdString();
            EXPECT_EQ(item->isExpanded(), e.expanded) << where.toStdString();
            EXPECT_EQ(item->icon(0).isNull(), t != 6) << where.toStdString();
        }
        // Insertion order is the display order among siblings.
        QTreeWidgetItemIterator it(view);
        for (size_t i = 0; i < expected.size(); ++i, ++it)
            EXPECT_EQ(*it, w->node(t, int(i) + 1)) << "tree " << t << " pos " << i + 1;
    }
}

// A node names its parent by key: every key is unique in its tree, every
// parent is a node listed before its children, and every text is unique in
// its tree (the tests find nodes by text).
TEST(NavigationTables, ParentsAreNamedByKey)
{
    for (int t = 1; t <= 6; ++t) {
        QSet<QString> keys, texts;
        for (const NavNode& n : navTreeNodes(t)) {
            const QString key = QString::fromLatin1(n.key);
            EXPECT_FALSE(key.isEmpty()) << t << "/" << n.text;
            EXPECT_FALSE(keys.contains(key)) << "tree " << t << " key " << n.key << " twice";
            EXPECT_FALSE(texts.contains(QString::fromUtf8(n.text))) << "tree " << t << " " << n.text;
            if (n.parent) {
                EXPECT_TRUE(keys.contains(QString::fromLatin1(n.parent)))
                    << "tree " << t << ": " << n.text << " names " << n.parent << ", not an earlier node";
            }
            keys.insert(key);
            texts.insert(QString::fromUtf8(n.text));
        }
    }
}

// Every entry of the trees and of the popup menu does what it says: an
// action that opens a window names a registered window; the other actions
// (the calculator, the forum page, the aqueduct notice, leaving) open none;
// an entry without an action is a heading over nodes, a separator, an item
// over a submenu or a disabled item. Every registered window is reached from
// an entry, but for the helpers that other windows open: a name misspelt as
// another window's leaves its own window unreached.
TEST(NavigationTables, EveryEntryNamesARegisteredWindow)
{
    registerAllWindows();
    const QSet<QString> openedByWindows = {QStringLiteral("Frmm"), QStringLiteral("FrmK")};
    const std::set<NavKind> opensWindow = {NavKind::Show,  NavKind::Weir,   NavKind::Channel,
                                           NavKind::Surge, NavKind::Notice, NavKind::Calendar};
    QSet<QString> reached;
    auto check = [&](const NavAction& a, const QString& where) {
        if (opensWindow.count(a.kind)) {
            ASSERT_NE(a.window, nullptr) << where.toStdString();
            const QString name = QString::fromUtf8(a.window);
            EXPECT_TRUE(isWindowRegistered(name))
                << where.toStdString() << " names " << a.window << ", no registered window";
            reached.insert(name);
        } else {
            EXPECT_EQ(a.window, nullptr) << where.toStdString();
        }
    };
    for (int t = 1; t <= 6; ++t) {
        QSet<QString> parents;
        for (const NavNode& n : navTreeNodes(t))
            if (n.parent)
                parents.insert(QString::fromLatin1(n.parent));
        for (const NavNode& n : navTreeNodes(t)) {
            const QString where = QStringLiteral("tree %1 \"%2\"").arg(t).arg(QString::fromUtf8(n.text));
            check(n.action, where);
            if (n.action.kind == NavKind::None) {
                EXPECT_TRUE(parents.contains(QString::fromLatin1(n.key)))
                    << where.toStdString() << ": a node without an action and without nodes";
            }
        }
    }
    const auto& menu = popupMenuItems();
    for (size_t i = 0; i < menu.size(); ++i) {
        const MenuItemDef& m = menu[i];
        const QString where = QStringLiteral("menu %1").arg(QString::fromLatin1(m.name));
        check(m.action, where);
        if (m.action.kind == NavKind::None) {
            const bool separator = QString::fromUtf8(m.caption) == QStringLiteral("-");
            const bool submenu = i + 1 < menu.size() && menu[i + 1].level > m.level;
            EXPECT_TRUE(separator || submenu || m.disabled)
                << where.toStdString() << ": an enabled item that does nothing";
        }
    }
    for (const QString& name : registeredWindowNames()) {
        EXPECT_TRUE(reached.contains(name) != openedByWindows.contains(name))
            << name.toStdString() << (reached.contains(name) ? " is reached from the trees too"
                                                              : " is reached from no entry");
    }
}

// The windows the map of where they live (docs/where-windows-live.md) names
// in the window column of its tables.
QSet<QString> windowsInTheMap(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QRegularExpression name(QStringLiteral("`([A-Za-z][A-Za-z0-9_]*)`"));
    QSet<QString> names;
    bool windowTable = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('|'));
        if (!line.startsWith(QLatin1Char('|')) || cells.size() < 4) {
            windowTable = false;
            continue;
        }
        if (cells[1].trimmed() == QLatin1String("entries") && cells[2].trimmed() == QLatin1String("window"))
            windowTable = true;
        else if (windowTable)
            for (auto m = name.globalMatch(cells[2]); m.hasNext();)
                names.insert(m.next().captured(1));
    }
    return names;
}

// What the map names of the repository's files: the patterns of each
// section's files column, by the folder its heading names ("### `src/weirs/`",
// empty where the heading names none), and the paths the rest of its text
// names from the top (`src/shell/navigation.cpp`). A files cell's window
// name (`Frmm`) is no pattern: a pattern holds a dot, a star or a slash.
struct MapFiles {
    QMap<QString, QStringList> patterns;  // folder -> the patterns its rows name
    QStringList fromTop;
    bool read = false;
};

MapFiles filesOfTheMap(const QString& path)
{
    MapFiles out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    out.read = true;
    const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    const QRegularExpression fromTop(QStringLiteral("^(src|tests|docs|scripts|bench|tools)/"));
    const QRegularExpression pattern(QStringLiteral("[.*/]"));
    QString folder;            // the section's folder, "src/weirs/"
    bool filesColumn = false;  // in a table with a files column
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('|'));
        const bool row = line.startsWith(QLatin1Char('|')) && cells.size() >= 5;
        if (line.startsWith(QLatin1String("### "))) {
            const auto m = quoted.match(line);
            folder = m.hasMatch() && m.captured(1).endsWith(QLatin1Char('/')) ? m.captured(1) : QString();
        }
        if (!row) {
            filesColumn = false;
        } else if (cells[3].trimmed() == QLatin1String("files")) {
            filesColumn = true;
            out.patterns[folder];
            continue;
        } else if (filesColumn && !cells[3].trimmed().startsWith(QLatin1String("---"))) {
            for (auto m = quoted.globalMatch(cells[3]); m.hasNext();) {
                const QString token = m.next().captured(1);
                if (token.contains(pattern))
                    out.patterns[folder] << token;
            }
            continue;
        }
        for (auto m = quoted.globalMatch(line); m.hasNext();) {
            const QString token = m.next().captured(1);
            if (fromTop.match(token).hasMatch())
                out.fromTop << token;
        }
    }
    return out;
}

// The file patterns the map names that match no file of the repository at
// `root`: each pattern of a table's files column, taken in its section's
// folder, and each path the text names from the top. A pattern ending in
// "/" names a folder; "*" stands for any run of characters in a file name.
QStringList missingFilesInTheMap(const QString& path, const QString& root)
{
    const MapFiles map = filesOfTheMap(path);
    if (!map.read)
        return {path};
    auto matches = [&](const QString& pattern) {
        const qsizetype cut = pattern.lastIndexOf(QLatin1Char('/'));
        const QDir dir(root + QLatin1Char('/') + pattern.left(cut + 1));
        const QString name = pattern.mid(cut + 1);
        if (name.isEmpty())
            return dir.exists();
        return !dir.entryList({name}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
    };
    QStringList missing;
    for (const QString& p : map.fromTop)
        if (!matches(p))
            missing << p;
    for (auto it = map.patterns.cbegin(); it != map.patterns.cend(); ++it)
        for (const QString& p : it.value())
            if (!matches(it.key() + p))
                missing << it.key() + p;
    return missing;
}

// The files of a section's folder (not those of its subfolders) that no
// pattern of the section's files columns names, each as "src/shell/x.cpp":
// a file added to a window's folder without its place in the map. A section
// without a files column (the kit's) is not checked.
QStringList unmappedFilesOfTheMap(const QString& path, const QString& root)
{
    const MapFiles map = filesOfTheMap(path);
    if (!map.read)
        return {path};
    QStringList unmapped;
    for (auto it = map.patterns.cbegin(); it != map.patterns.cend(); ++it) {
        if (it.key().isEmpty())
            continue;
        for (const QString& file : QDir(root + QLatin1Char('/') + it.key()).entryList(QDir::Files)) {
            const bool named = std::any_of(it.value().cbegin(), it.value().cend(), [&](const QString& p) {
                return QDir::match(p, file);
            });
            if (!named)
                unmapped << it.key() + file;
        }
    }
    return unmapped;
}

// A file of a window's folder that the map does not name is caught, in a
// small tree of two files of which the map names one.
TEST(WindowRegistration, TheMapsFileCheckCatchesAFileItDoesNotName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("src/shell")));
    for (const char* name : {"src/shell/frmhydraulics.cpp", "src/shell/treefocus.h"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString page = dir.filePath(QStringLiteral("map.md"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("### `src/shell/`: the main window\n"
            "\n"
            "| entries | window | files |\n"
            "| --- | --- | --- |\n"
            "| (the main window) | `FrmHydraulics` | `frmhydraulics.*` |\n");
    f.close();
    EXPECT_EQ(unmappedFilesOfTheMap(page, dir.path()).join(QStringLiteral(", ")).toStdString(),
              "src/shell/treefocus.h");
}

// Every file of a window's folder has its place in the map.
TEST(WindowRegistration, EveryFileOfAWindowsFolderStandsInTheMap)
{
    const QString mapPath = QStringLiteral(QUORBEL_TESTS_DIR "/../docs/where-windows-live.md");
    EXPECT_EQ(unmappedFilesOfTheMap(mapPath, QStringLiteral(QUORBEL_TESTS_DIR "/..")).join(QStringLiteral(", ")).toStdString(),
              "")
        << "files that " << mapPath.toStdString() << " does not name";
}

// A row of the map naming a file that is not there is caught: a page of one
// section whose files column names one file that exists and one that does
// not, and a path from the top in its text that does not exist.
TEST(WindowRegistration, TheMapsFileCheckCatchesAFileThatIsNotThere)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("map.md"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Registered in `src/shell/allwindows.cpp`, opened by `src/shell/nosuchtree.cpp`.\n"
            "\n"
            "### `src/shell/`: the main window\n"
            "\n"
            "| entries | window | files |\n"
            "| --- | --- | --- |\n"
            "| (the main window) | `FrmHydraulics` | `frmhydraulics.*`, `nosuchfile.*`, `docking.*` (as `FrmTS`) |\n"
            "| 6: 关于 | `frmAbout` | `frmabout.*` |\n");
    f.close();
    EXPECT_EQ(missingFilesInTheMap(page, QStringLiteral(QUORBEL_TESTS_DIR "/..")).join(QStringLiteral(", ")).toStdString(),
              "src/shell/nosuchtree.cpp, src/shell/nosuchfile.*");
}

// Every registered window carries the name it is registered under as its
// objectName (the name the trees, the popup menu and the tests open it by),
// and the map of where the windows live names it and only files that are
// there: a window renamed on one side only, added without its row in the
// map, or a file moved or renamed without its row, fails here.
TEST(WindowRegistration, EachWindowBearsItsNameAndStandsInTheMap)
{
    QTemporaryDir base;  // the windows make their project folders there
    setBaseFolderForTests(base.path());
    registerAllWindows();
    const QString mapPath = QStringLiteral(QUORBEL_TESTS_DIR "/../docs/where-windows-live.md");
    EXPECT_EQ(missingFilesInTheMap(mapPath, QStringLiteral(QUORBEL_TESTS_DIR "/..")).join(QStringLiteral(", ")).toStdString(), "")
        << "file patterns of " << mapPath.toStdString() << " that match no file";
    const QSet<QString> mapped = windowsInTheMap(mapPath);
    ASSERT_FALSE(mapped.isEmpty()) << "no window table read from " << mapPath.toStdString();
    ASSERT_FALSE(registeredWindowNames().isEmpty());
    for (const QString& name : registeredWindowNames()) {
        QWidget* w = loadWindow(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->objectName().toStdString(), name.toStdString()) << "the objectName of the window registered so";
        EXPECT_TRUE(mapped.contains(name)) << name.toStdString() << " has no row in " << mapPath.toStdString();
        unloadWindow(name);
    }
    setBaseFolderForTests(QString());
}

TEST_F(MainWindowTest, HeadingsOpenNothing)
{
    for (auto [tree, text] : kHeadings) {
        clickNode(tree, QString::fromUtf8(text));
        EXPECT_TRUE(testUi.messages.empty()) << tree << "/" << text;
        EXPECT_TRUE(loadedWindowNames().isEmpty()) << tree << "/" << text;
    }
    EXPECT_EQ(cal().ChannelMode, 0);
    EXPECT_EQ(cal().ParamP, 0.0f);
    EXPECT_EQ(cal().NoticeId, 0);
}

// A node whose window is missing from the registry says so once, and
// nothing opens: each node's window is taken out of the registry in turn.
TEST_F(MainWindowTest, NodeOfAMissingWindowGivesOneNotice)
{
    for (int tree = 1; tree <= 5; ++tree)
        for (const NavNode& n : navTreeNodes(tree)) {
            const NavAction* a = &n.action;
            if (!a->window)
                continue;
            unregisterWindow(QString::fromUtf8(a->window));
            testUi.clear();
            clickNode(tree, QString::fromUtf8(n.text));
            ASSERT_EQ(testUi.messages.size(), 1u) << tree << "/" << n.text;
            EXPECT_EQ(testUi.messages[0].title, QStringLiteral("提示"));
            EXPECT_FALSE(testUi.messages[0].text.isEmpty());
            EXPECT_TRUE(loadedWindowNames().isEmpty()) << tree << "/" << n.text;
            registerAllWindows();
        }
}

TEST_F(MainWindowTest, OpenChannelNodesReloadTheWindowInTheirMode)
{
    registerFakeChannelWindow();
    struct Case {
        int tree;
        const char* node;
        int mode;
        const char* caption;
    };
    const Case cases[] = {
        {1, "明渠均匀流", 0, "明渠均匀流"},
        {1, "明渠非均匀流(棱柱形渠道)", 1, "明渠非均匀流"},
        {3, "明渠非均匀流(棱柱形渠道)", 1, "明渠非均匀流"},
        {3, "明渠均匀流", 0, "明渠均匀流"},
        {3, "明渠均匀流", 0, "明渠均匀流"},
    };
    QPointer<QWidget> previous;
    for (const Case& c : cases) {
        clickNode(c.tree, QString::fromUtf8(c.node));
        FakeWindow* win = loadedFake(QStringLiteral("FrmMQF"));
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(previous.isNull()) << "the old window must be gone";
        EXPECT_EQ(cal().ChannelMode, c.mode);
        EXPECT_EQ(win->loadChannelMode, c.mode);
        EXPECT_EQ(win->factoryMode, c.mode);
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(win->isVisible());
        EXPECT_EQ(win->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible(), c.mode == 1);
        previous = win;
    }
    EXPECT_TRUE(testUi.messages.empty());
}

// The river-closure node opens its window.
TEST_F(MainWindowTest, RiverClosureNodeOpensItsWindow)
{
    clickNode(1, QStringLiteral("单戗立堵截流水力计算"));
    QWidget* closure = loadedWindow(QStringLiteral("FrmLDJL"));
    ASSERT_NE(closure, nullptr);
    EXPECT_EQ(closure->windowTitle(), QStringLiteral("单戗立堵截流水力计算"));
    EXPECT_TRUE(closure->isVisible());
    EXPECT_TRUE(testUi.messages.empty());
}

// From the keyboard: Enter on the current node opens what a click opens
// (a heading nothing); a key that only moves opens nothing.
TEST_F(MainWindowTest, EnterOnANodeOpensItsWindow)
{
    w->PanelControl1->setGroupOpen(0, true);
    QTreeWidget* view = w->treeView(1);
    view->setFocus();
    view->setCurrentItem(w->node(1, QStringLiteral("单戗立堵截流水力计算")));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_TRUE(loadedWindowNames().isEmpty());
    QTest::keyClick(view, Qt::Key_Return);
    QWidget* closure = loadedWindow(QStringLiteral("FrmLDJL"));
    ASSERT_NE(closure, nullptr);
    EXPECT_TRUE(closure->isVisible());
    EXPECT_TRUE(testUi.messages.empty());
}

// The same with the real open-channel window.
TEST_F(MainWindowTest, OpenChannelNodesOpenTheRealWindow)
{
    ASSERT_TRUE(isWindowRegistered(QStringLiteral("FrmMQF")));
    clickNode(1, "明渠非均匀流(棱柱形渠道)");
    QPointer<QWidget> profile = loadedWindow(QStringLiteral("FrmMQF"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->windowTitle(), QStringLiteral("明渠非均匀流"));
    EXPECT_TRUE(profile->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
    clickNode(3, "明渠均匀流");
    QWidget* uniform = loadedWindow(QStringLiteral("FrmMQF"));
    ASSERT_NE(uniform, nullptr);
    EXPECT_TRUE(profile.isNull());
    EXPECT_EQ(cal().ChannelMode, 0);
    EXPECT_EQ(uniform->windowTitle(), QStringLiteral("明渠均匀流"));
    EXPECT_FALSE(uniform->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_TRUE(uniform->isVisible());
    EXPECT_TRUE(testUi.messages.empty());
}

// The special-weir, dissipator, side-channel spillway, bridge-opening,
// combined-curve, flood-routing and dam-break nodes open their real
// windows, each under its own name and caption.
TEST_F(MainWindowTest, OutletAndBridgeNodesOpenTheirWindows)
{
    QTemporaryDir base;  // the windows make their project folders there
    setBaseFolderForTests(base.path());
    const struct {
        const char* node;
        int tree;
        const char* name;
        const char* caption;
    } cases[] = {
        {"弧形堰", 1, "FrmHXY", "弧形堰"},
        {"斜交堰", 1, "FrmXJY", "斜交堰"},
        {"挑流式消能水力计算", 2, "FrmTXL", "挑流式消能水力计算"},
        {"底流式消能工水力计算", 2, "FrmDXL", "底流式消能工水力计算"},
        {"侧槽式变量流水面曲线计算", 2, "FrmCCYHD", "侧槽式溢洪道"},
        {"桥孔", 3, "FrmQK", "桥孔"},
        {"联合泄流曲线计算", 1, "FrmLHXL", "联合泄流曲线计算"},
        {"水库调洪演算", 1, "FrmTHYS", "水库调洪演算"},
        {"美国气象局溃坝洪水预报简化模型", 2, "FrmSMPDBK", "美国气象局溃坝洪水预报简化模型"},
    };
    for (const auto& c : cases) {
        clickNode(c.tree, QString::fromUtf8(c.node));
        QWidget* win = loadedWindow(QString::fromUtf8(c.name));
        ASSERT_NE(win, nullptr) << c.node;
        EXPECT_EQ(win->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(win->isVisible());
    }
    EXPECT_TRUE(testUi.messages.empty());
    unloadAllWindows();
    setBaseFolderForTests(QString());
}

// The headrace unsteady-flow node opens its window under its own caption.
TEST_F(MainWindowTest, HeadraceNodeOpensItsWindow)
{
    QTemporaryDir base;
    setBaseFolderForTests(base.path());
    const QString caption = QStringLiteral("水电站引水渠非恒定流计算");
    clickNode(5, caption);
    QWidget* win = loadedWindow(QStringLiteral("frmFHD"));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->windowTitle(), caption);
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(testUi.messages.empty());
    unloadAllWindows();
    setBaseFolderForTests(QString());
}

// The river and reach profile nodes open their real windows.
TEST_F(MainWindowTest, ProfileNodesOpenTheirWindows)
{
    QTemporaryDir base;
    setBaseFolderForTests(base.path());
    const struct {
        const char* node;
        const char* name;
    } cases[] = {
        {"明渠恒定非均匀渐变流水面曲线计算", "frmMFF"},
        {"天然河道水面曲线计算", "FrmHD"},
    };
    for (const auto& c : cases) {
        clickNode(3, QString::fromUtf8(c.node));
        QWidget* win = loadedWindow(QString::fromUtf8(c.name));
        ASSERT_NE(win, nullptr) << c.node;
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(c.node));
        EXPECT_TRUE(win->isVisible());
    }
    EXPECT_TRUE(testUi.messages.empty());
    unloadAllWindows();
    setBaseFolderForTests(QString());
}

TEST_F(MainWindowTest, SurgeChamberNodesReloadWithTheirType)
{
    registerFake(QStringLiteral("frmTYJ"));
    const std::pair<const char*, float> cases[] = {{"阻抗式调压室", 2.0f}, {"差动式调压室", 1.0f},
                                                   {"圆筒式调压室", 3.0f}, {"双室式调压室", 4.0f},
                                                   {"双室式调压室", 4.0f}};
    QPointer<QWidget> previous;
    for (auto [node, type] : cases) {
        clickNode(5, QString::fromUtf8(node));
        FakeWindow* win = loadedFake(QStringLiteral("frmTYJ"));
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(previous.isNull());
        EXPECT_EQ(cal().ParamP, type);
        EXPECT_EQ(win->loadParamP, type);
        previous = win;
    }
}

// The real surge-chamber window: each node opens a fresh one of its type,
// which keeps that type when the shared cell is written afterwards.
TEST_F(MainWindowTest, SurgeChamberNodesOpenTheRealWindow)
{
    QTemporaryDir base;
    setBaseFolderForTests(base.path());
    ASSERT_TRUE(isWindowRegistered(QStringLiteral("frmTYJ")));
    const std::pair<int, const char*> cases[] = {
        {1, "差动式调压室"}, {2, "阻抗式调压室"}, {3, "圆筒式调压室"}, {4, "双室式调压室"}, {4, "双室式调压室"}};
    QPointer<QWidget> previous;
    for (auto [type, caption] : cases) {
        ParamGrid* old = previous ? previous->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1")) : nullptr;
        if (old)
            old->setTextMatrix(0, 1, QStringLiteral("99"));
        clickNode(5, QString::fromUtf8(caption));
        QWidget* win = loadedWindow(QStringLiteral("frmTYJ"));
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(previous.isNull());
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(caption));
        EXPECT_EQ(cal().ParamP, float(type));
        EXPECT_EQ(win->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"))->TextMatrix(0, 1), QStringLiteral("150"));
        EXPECT_TRUE(win->isVisible());
        cal().ParamP = 7;  // a later write of the cell
        EXPECT_EQ(win->windowTitle(), QString::fromUtf8(caption));
        previous = win;
    }
    EXPECT_TRUE(testUi.messages.empty());
    unloadAllWindows();
    setBaseFolderForTests(QString());
}

TEST_F(MainWindowTest, WeirNodesDoNotReloadAnOpenWindow)
{
    registerFake(QStringLiteral("FrmYL"));
    clickNode(1, "宽顶堰");
    FakeWindow* first = loadedFake(QStringLiteral("FrmYL"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->loadWeirVariant, 0);
    clickNode(1, "台形堰"); // 台形堰: brought forward unchanged
    EXPECT_EQ(loadedFake(QStringLiteral("FrmYL")), first);
    EXPECT_EQ(cal().WeirVariant, 1);
    EXPECT_EQ(first->loadWeirVariant, 0);
    unloadWindow(QStringLiteral("FrmYL"));
    clickNode(1, "台形堰");
    ASSERT_NE(loadedFake(QStringLiteral("FrmYL")), nullptr);
    EXPECT_EQ(loadedFake(QStringLiteral("FrmYL"))->loadWeirVariant, 1);
    clickNode(2, "堰流");
    EXPECT_EQ(cal().WeirVariant, 0);
}

// The same with the real weir-flow window: each variant starts on its own
// weir type, and an open window stays as it is.
TEST_F(MainWindowTest, WeirNodesOpenTheRealWindow)
{
    ASSERT_TRUE(isWindowRegistered(QStringLiteral("FrmYL")));
    auto typeCell = [] {
        auto* grid = loadedWindow(QStringLiteral("FrmYL"))->findChild<ParamGrid*>(QStringLiteral("MSFlexGrid1"));
        return grid ? grid->TextMatrix(0, 1) : QString();
    };
    clickNode(1, "台形堰");
    ASSERT_NE(loadedWindow(QStringLiteral("FrmYL")), nullptr);
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmYL"))->windowTitle(), QStringLiteral("堰流"));
    EXPECT_EQ(typeCell(), QStringLiteral("台形堰"));
    clickNode(2, "堰流"); // 堰流: brought forward unchanged
    EXPECT_EQ(typeCell(), QStringLiteral("台形堰"));
    unloadWindow(QStringLiteral("FrmYL"));
    clickNode(2, "堰流");
    ASSERT_NE(loadedWindow(QStringLiteral("FrmYL")), nullptr);
    EXPECT_EQ(typeCell(), QStringLiteral("有底坎宽顶堰"));
    EXPECT_TRUE(testUi.messages.empty());
}

TEST_F(MainWindowTest, TwoNodesReachTheSameWindow)
{
    registerFake(QStringLiteral("FrmSjf"));
    clickNode(4, "引水系统水击压力计算");
    QWidget* first = loadedWindow(QStringLiteral("FrmSjf"));
    ASSERT_NE(first, nullptr);
    clickNode(5, "引水系统水击压力计算");
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmSjf")), first);
    EXPECT_EQ(loadedWindowNames(), QStringList{QStringLiteral("FrmSjf")});
}

TEST_F(MainWindowTest, AqueductNodeOpensTheNoticeWindow)
{
    for (int round = 0; round < 2; ++round) {
        clickNode(3, "渡槽");
        auto* ts = dynamic_cast<FrmTS*>(loadedWindow(QStringLiteral("FrmTS")));
        ASSERT_NE(ts, nullptr);
        EXPECT_EQ(cal().NoticeId, 1);
        EXPECT_TRUE(ts->isVisible());
        EXPECT_TRUE(ts->LblTS->text().contains(QStringLiteral("渡槽水力计算可参照相应的明渠水力计算")));
        ts->CmdTS->click();
        flushDeletes();
        EXPECT_EQ(loadedWindow(QStringLiteral("FrmTS")), nullptr);
    }
    EXPECT_TRUE(testUi.messages.empty());
}

TEST_F(MainWindowTest, HelpTreeAboutCalculatorAndForum)
{
    clickNode(6, "关于");
    QWidget* about = loadedWindow(QStringLiteral("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于Quorbel"));

    // The first calculator found is started; none found, or a failed start,
    // is told.
    apps.installed = {{QStringLiteral("galculator"), QStringLiteral("/usr/bin/galculator")},
                      {QStringLiteral("xcalc"), QStringLiteral("/usr/bin/xcalc")}};
    clickNode(6, "计算器");
    EXPECT_EQ(apps.started, QStringList{QStringLiteral("/usr/bin/galculator")});
    EXPECT_TRUE(testUi.messages.empty());
    apps.startSucceeds = false;
    clickNode(6, "计算器");
    ASSERT_EQ(testUi.messages.size(), 1u);
    EXPECT_TRUE(testUi.messages[0].text.contains(QStringLiteral("/usr/bin/galculator")));
    testUi.clear();
    apps.installed.clear();
    clickNode(6, "计算器");
    ASSERT_EQ(testUi.messages.size(), 1u);
    EXPECT_EQ(testUi.messages[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(testUi.messages[0].text.contains(QStringLiteral("计算器")));
    EXPECT_EQ(apps.started.size(), 2);

    testUi.clear();
    clickNode(6, "水工网论坛交流区");
    ASSERT_EQ(apps.opened.size(), 1);
    EXPECT_EQ(apps.opened[0], forumUrl());
    EXPECT_TRUE(testUi.messages.empty());
    apps.openSucceeds = false;
    clickNode(6, "水工网论坛交流区");
    ASSERT_EQ(testUi.messages.size(), 1u);
    EXPECT_TRUE(testUi.messages[0].text.contains(forumUrl().toString()));
}

TEST_F(MainWindowTest, CalendarNodes)
{
    // Without the window: told, nothing docks.
    unregisterWindow(QStringLiteral("FrmCalendar"));
    clickNode(6, "万年历");
    ASSERT_EQ(testUi.messages.size(), 1u);
    EXPECT_EQ(testUi.messages[0].title, QStringLiteral("提示"));
    EXPECT_FALSE(w->TimerCalendar->isActive());
    testUi.clear();

    registerWindow(QStringLiteral("FrmCalendar"), [] {
        auto* cw = new QWidget;
        auto* browser = new QWidget(cw);
        browser->setObjectName(QStringLiteral("WebBrowser1"));
        auto* fade = new QTimer(cw);
        fade->setObjectName(QStringLiteral("Timer1"));
        fade->setInterval(100000);
        return cw;
    });
    registeredHere << QStringLiteral("FrmCalendar");

    clickNode(6, "天气预报");
    QWidget* cw = loadedWindow(QStringLiteral("FrmCalendar"));
    ASSERT_NE(cw, nullptr);
    EXPECT_TRUE(cw->isVisible());
    EXPECT_TRUE(cw->findChild<QWidget*>(QStringLiteral("WebBrowser1"))->isVisible());
    EXPECT_TRUE(cw->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    EXPECT_TRUE(w->TimerCalendar->isActive());
    EXPECT_EQ(w->TimerCalendar->interval(), 100);

    cw->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    clickNode(6, "万年历"); // 万年历: same window, browser hidden, fade restarted
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmCalendar")), cw);
    EXPECT_FALSE(cw->findChild<QWidget*>(QStringLiteral("WebBrowser1"))->isVisible());
    EXPECT_TRUE(cw->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    EXPECT_TRUE(testUi.messages.empty());
}

TEST_F(MainWindowTest, PageResizeRefitsEveryTree)
{
    for (int k = 1; k <= 6; ++k)
        w->treeView(k)->setGeometry(7, 9, 11, 13);
    w->Picture4[3]->resize(150, 90); // a hidden page
    w->Picture4[0]->resize(170, 210);
    QApplication::processEvents();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(w->treeView(k + 1)->geometry(), QRect(QPoint(0, 0), w->Picture4[size_t(k)]->size()))
            << k;
    }
    EXPECT_EQ(w->treeView(1)->size(), QSize(170, 210));
}

TEST_F(MainWindowTest, GroupHeaderClickOpensAndClosesItsPage)
{
    PanelControl* panel = w->PanelControl1;
    auto header = [&](int k) { return panel->groupAt(k).header; };
    // A closed group's tree is built when its page is first shown.
    EXPECT_EQ(w->Picture4[2]->findChild<QTreeWidget*>(), nullptr);
    clickAt(header(2), header(2)->rect().center());
    EXPECT_TRUE(panel->isGroupOpen(2));
    EXPECT_TRUE(w->Picture4[2]->isVisible());
    EXPECT_GT(w->Picture4[2]->height(), 0);
    // The opened page's tree fills it, shown with its nodes.
    QTreeWidget* shown = w->Picture4[2]->findChild<QTreeWidget*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, w->treeView(3));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_GT(shown->topLevelItemCount(), 0);
    EXPECT_EQ(w->treeView(3)->size(), w->Picture4[2]->size());
    // Two open pages share the room below the headers; every header stays
    // inside the panel.
    EXPECT_EQ(w->Picture4[0]->height() + w->Picture4[2]->height() + 6 * panel->headerHeight(),
              panel->height());
    clickAt(header(0), header(0)->rect().center());
    EXPECT_FALSE(panel->isGroupOpen(0));
    EXPECT_FALSE(w->Picture4[0]->isVisible());
    EXPECT_EQ(w->treeView(3)->size(), w->Picture4[2]->size());
    clickAt(header(2), header(2)->rect().center());
    EXPECT_FALSE(panel->isGroupOpen(2));
    EXPECT_TRUE(testUi.messages.empty());
}

TEST(PanelGroups, AFailingGroupGivesOneErrorBoxAndTheRestAreAdded)
{
    TestUi testUi;
    PanelControl panel;
    panel.setObjectName(QStringLiteral("PanelControl1"));
    panel.resize(200, 400);
    auto* p1 = new QWidget;
    auto* p3 = new QWidget;
    const std::vector<PanelGroupArgs> groups = {
        {QPixmap(), QStringLiteral("一"), 1, p1, true},
        {QPixmap(), QStringLiteral("二"), 2, nullptr, false},
        {QPixmap(), QStringLiteral("三"), 3, p3, false},
        {QPixmap(), QStringLiteral("四"), 3, new QWidget(&panel), false},
    };
    EXPECT_EQ(addPanelGroups(nullptr, &panel, groups), 2);
    ASSERT_EQ(panel.groupCount(), 2);
    EXPECT_EQ(panel.groupAt(0).caption, QStringLiteral("一"));
    EXPECT_EQ(panel.groupAt(1).caption, QStringLiteral("三"));
    ASSERT_EQ(testUi.messages.size(), 2u);
    for (const auto& m : testUi.messages) {
        EXPECT_TRUE(m.title.isEmpty()); // the application's title
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("错误: \n\n")));
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("\n\n源代码: PanelControl1")));
    }
    EXPECT_EQ(p1->parentWidget(), &panel);
}

TEST_F(MainWindowTest, PopupMenuShowsFileAndHelpOnly)
{
    QMenu* menu = w->popupMenu();
    ASSERT_NE(menu, nullptr);
    QStringList shown;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("-"),
                                  QStringLiteral("帮助(&H)")}));
    auto visibleTexts = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            if (a->isVisible())
                t << a->text();
        return t;
    };
    EXPECT_EQ(visibleTexts(w->popupMenu()->findChild<QMenu*>(QStringLiteral("mnufile"))),
              QStringList{QStringLiteral("退出(&E)")});
    EXPECT_EQ(visibleTexts(w->popupMenu()->findChild<QMenu*>(QStringLiteral("mnuhelp"))),
              QStringList{QStringLiteral("关于(&A)")});

    // Flags of the hidden branch: name, caption ("" for a separator),
    // visible, enabled.
    struct Flag {
        const char* name;
        const char* caption;
        bool visible, enabled;
    };
    const Flag flags[] = {
        {"mnucalM", "计算(&M)", false, true},         {"mnumnu1", "", false, true},
        {"mnuXZHC", "束窄河床泄流能力计算", false, false}, {"mnuKDY1", "宽顶堰", true, true},
        {"mnuMCFJYL3", "", true, true},              {"mnuMCFJYL2", "明渠非均匀流(非棱柱形渠道)", false, false},
        {"mnuLDJL", "立堵截流", true, false},          {"mnuQDFJYL2", "明渠非均匀流(非棱柱形渠道)", true, false},
        {"mnuXNFC", "泄水建筑物下游消能防冲水力计算", true, false},
        {"mnuQXJC1", "渡槽", true, true},             {"mnuWave", "波浪爬高计算", true, true},
        {"mnuLHXL", "联合泄流曲线计算", false, false},
    };
    for (const Flag& f : flags) {
        QAction* a = w->popupMenu()->findChild<QAction*>(QString::fromLatin1(f.name));
        ASSERT_NE(a, nullptr) << f.name;
        if (*f.caption)
            EXPECT_EQ(a->text(), QString::fromUtf8(f.caption)) << f.name;
        else
            EXPECT_TRUE(a->isSeparator()) << f.name;
        EXPECT_EQ(a->isVisible(), f.visible) << f.name;
        if (f.visible) { // a hidden action reports itself disabled anyway
            EXPECT_EQ(a->isEnabled(), f.enabled) << f.name;
        }
    }
}

TEST_F(MainWindowTest, HiddenMenuEntriesRunTheirActions)
{
    auto trigger = [&](const char* name) {
        QAction* a = w->popupMenu()->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    };
    registerFake(QStringLiteral("FrmTunnel"));
    registerFakeChannelWindow();

    trigger("mnuTXY");
    EXPECT_EQ(cal().WeirVariant, 1);
    trigger("mnuYL");
    EXPECT_EQ(cal().WeirVariant, 0);
    testUi.clear();

    trigger("mnuSGSD"); // the window, then the segment notice
    EXPECT_NE(loadedWindow(QStringLiteral("FrmTunnel")), nullptr);
    ASSERT_EQ(testUi.messages.size(), 1u);
    EXPECT_EQ(testUi.messages[0].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(testUi.messages[0].text.startsWith(QStringLiteral("    分段参数中要求按从上游至下游的顺序填写，")));
    EXPECT_TRUE(testUi.messages[0].text.endsWith(QStringLiteral("以保证计算的准确性，谢谢！")));
    testUi.clear();

    registerFake(QStringLiteral("FrmDHX"));
    trigger("mnuQXJC2"); // the siphon window, then the segment notice
    EXPECT_NE(loadedWindow(QStringLiteral("FrmDHX")), nullptr);
    ASSERT_EQ(testUi.messages.size(), 1u);
    EXPECT_EQ(testUi.messages[0].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(testUi.messages[0].text.startsWith(QStringLiteral("    分段参数中要求按从上游至下游的顺序填写，")));
    testUi.clear();

    trigger("mnuQXJC1"); // the aqueduct notice alone
    ASSERT_EQ(testUi.messages.size(), 1u);
    EXPECT_EQ(testUi.messages[0].title, QStringLiteral("友情提示"));
    EXPECT_TRUE(testUi.messages[0].text.contains(QStringLiteral("渡槽水力计算可参照相应的明渠水力计算")));
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmTS")), nullptr);
    testUi.clear();

    trigger("mnuMCFJYL1");
    EXPECT_EQ(cal().ChannelMode, 1);
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmMQF"))->windowTitle(), QStringLiteral("明渠非均匀流"));
    trigger("mnuQDJYL");
    EXPECT_EQ(cal().ChannelMode, 0);
    EXPECT_EQ(loadedWindow(QStringLiteral("FrmMQF"))->windowTitle(), QStringLiteral("明渠均匀流"));

    trigger("mnuhelpabout");
    EXPECT_NE(loadedWindow(QStringLiteral("frmAbout")), nullptr);
    EXPECT_TRUE(testUi.messages.empty());
}

TEST_F(MainWindowTest, ExitClosesEveryWindowInLoadOrder)
{
    QStringList closed;
    for (const QString& name : {QStringLiteral("DummyOne"), QStringLiteral("DummyTwo")}) {
        registerWindow(name, [name, &closed] {
            auto* d = new QWidget;
            QObject::connect(d, &QObject::destroyed, [name, &closed] { closed << name; });
            return d;
        });
        registeredHere << name;
    }
    showWindow(QStringLiteral("DummyTwo"));
    showWindow(QStringLiteral("DummyOne"));
    w->hide(); // as when it sits in the tray and the tray's menu is used
    int shutdowns = 0;
    QObject::connect(w.get(), &FrmHydraulics::shutdownComplete, [&shutdowns] { ++shutdowns; });

    QAction* exit = w->popupMenu()->findChild<QAction*>(QStringLiteral("mnufileexit"));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_EQ(closed, (QStringList{QStringLiteral("DummyTwo"), QStringLiteral("DummyOne")}));
    EXPECT_TRUE(loadedWindowNames().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(w->trayIcon(), nullptr);
    EXPECT_FALSE(w->TimerCalendar->isActive());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesTheCalendarAndTheRest)
{
    registerFake(QStringLiteral("FrmCalendar"));
    registerFake(QStringLiteral("FrmHXY"));
    clickNode(1, "弧形堰");
    clickNode(6, "万年历");
    QPointer<QWidget> arc = loadedWindow(QStringLiteral("FrmHXY"));
    QPointer<QWidget> calendar = loadedWindow(QStringLiteral("FrmCalendar"));
    ASSERT_TRUE(arc && calendar);
    int shutdowns = 0;
    QObject::connect(w.get(), &FrmHydraulics::shutdownComplete, [&shutdowns] { ++shutdowns; });
    w->close();
    EXPECT_TRUE(arc.isNull());
    EXPECT_TRUE(calendar.isNull());
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MainWindowTest, MenuButtonLooks)
{
    BannerStrip* strip = w->Pic1;
    EXPECT_EQ(strip->objectName(), QStringLiteral("Pic1"));
    auto expectNormal = [&] {
        EXPECT_FALSE(strip->isHoverLook());
        EXPECT_EQ(strip->Shape1->fillColor(), QColor(Qt::white));
        EXPECT_EQ(strip->Shape1->borderColor(), QColor(0, 0, 255));
        EXPECT_EQ(strip->Shape1->borderWidth(), 1);
        EXPECT_TRUE(strip->cmdmnu[0]->isVisible());
        EXPECT_FALSE(strip->cmdmnu[1]->isVisible());
        EXPECT_FALSE(strip->Shape3->isVisible());
    };
    expectNormal();
    for (int k = 0; k < 2; ++k) {
        moveMouseTo(strip->cmdmnu[k], QPoint(5, 5));
        EXPECT_TRUE(strip->isHoverLook());
        EXPECT_EQ(strip->Shape1->fillColor(), QColor(128, 128, 255));
        EXPECT_EQ(strip->Shape1->borderColor(), QColor(Qt::white));
        EXPECT_EQ(strip->Shape1->borderWidth(), 2);
        EXPECT_TRUE(strip->cmdmnu[1]->isVisible());
        EXPECT_FALSE(strip->cmdmnu[0]->isVisible());
        EXPECT_TRUE(strip->Shape3->isVisible());
        moveMouseTo(strip, QPoint(150, 20));
        expectNormal();
    }
    // A click opens the popup, which restores the normal look.
    moveMouseTo(strip->cmdmnu[0], QPoint(5, 5));
    clickAt(strip->cmdmnu[1], QPoint(5, 5));
    EXPECT_TRUE(w->popupMenu()->isVisible());
    expectNormal();
    w->popupMenu()->hide();
}

TEST_F(MainWindowTest, StatusBarShowsTodaysDateAndTime)
{
    StatusBarControl* bar = w->Pic1->StatusBar1;
    EXPECT_EQ(bar->objectName(), QStringLiteral("StatusBar1"));
    EXPECT_EQ(bar->parentWidget(), w->Pic1);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    bar->refresh();
    EXPECT_EQ(bar->panel(1)->text(), today);
    EXPECT_TRUE(QTime::fromString(bar->panel(2)->text(), QStringLiteral("HH:mm:ss")).isValid());
}

TEST_F(MainWindowTest, TrayRecordAndTrayClicks)
{
    const TrayIconRec& t = w->trayRecord();
    EXPECT_EQ(t.cbSize, 88);
    EXPECT_EQ(t.uFlags, 7);
    EXPECT_EQ(t.uCallbackMessage, 512);
    EXPECT_EQ(t.szTip, QStringLiteral("TarnwickQuorbel 2010"));
    EXPECT_NE(t.hWnd, 0u);
    EXPECT_EQ(t.uID, t.hIcon);

    w->hide();
    for (auto r : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick,
                   QSystemTrayIcon::Unknown}) {
        w->TrayIcon_Activated(r);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->popupMenu()->isVisible());
    }
    w->TrayIcon_Activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(w->popupMenu()->isVisible());
    EXPECT_FALSE(w->isVisible());
    w->popupMenu()->hide();
    w->TrayIcon_Activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
}

// Without a notification area the window must stay reachable: minimizing
// leaves it in the task bar instead of hiding it.
TEST_F(MainWindowTest, MinimizingWithoutATrayKeepsTheWindow)
{
    if (w->trayIcon())
        GTEST_SKIP() << "this desktop has a notification area";
    w->showMinimized();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    w->TrayIcon_Activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(w->isMinimized());
}

} // namespace
