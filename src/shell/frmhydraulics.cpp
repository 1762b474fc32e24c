// The main window: its controls, the panel of trees and what a click on a
// tree entry opens, the banner and the calendar's timer. Its pop-up menu,
// its icon in the notification area and its closing are in
// frmhydraulicstray.cpp.
#include "shell/frmhydraulics.h"

#include "shell/banner.h"
#include "shell/bannerpictures.h"
#include "shell/bannerstrip.h"
#include "shell/dockgeometry.h"
#include "shell/docking.h"
#include "shell/externalapps.h"
#include "platform/core/mdlcal.h"
#include "platform/lazyicon.h"
#include "shell/panelcontrol.h"
#include "shell/shellpictures.h"
#include "shell/treefocus.h"
#include "platform/uiservices.h"
#include "platform/windowregistry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <exception>

namespace {

QString tr8(const char* s) { return QString::fromUtf8(s); }

const QString kNoticeTitle = QStringLiteral("提示");
const QString kFriendlyTitle = QStringLiteral("友情提示");
const QString kErrorTitle = QStringLiteral("出错啦！");
const QString kModuleMissing = QStringLiteral("该计算模块尚未提供，敬请期待！");

} // namespace

int addPanelGroups(QWidget* owner, PanelControl* panel, const std::vector<PanelGroupArgs>& groups)
{
    int added = 0;
    for (const auto& g : groups) {
        PanelError err;
        const PanelGroup* made =
            panel ? panel->addGroup(QString(), g.icon, g.caption, g.number, g.page, g.open, &err)
                  : nullptr;
        if (!panel)
            err = {QStringLiteral("分组面板不存在"), QStringLiteral("PanelControl")};
        if (made) {
            ++added;
            continue;
        }
        showMessage(owner, QString(),
                    QStringLiteral("错误: \n\n") + err.description +
                        QStringLiteral("\n\n源代码: ") + err.source,
                    MsgIcon::None);
    }
    return added;
}

FrmHydraulics::FrmHydraulics(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmHydraulics"));
    setWindowTitle(caption());
    setWindowIcon(programIcon());
    createControls();
    Form_Load();
}

FrmHydraulics::~FrmHydraulics() { removeTrayIcon(); }

void FrmHydraulics::createControls()
{
    // Stored layout: the panel 840 twips below the top, the banner strip at
    // its foot; the window is as tall as both.
    PanelControl1 = new PanelControl(this);
    PanelControl1->setObjectName(QStringLiteral("PanelControl1"));
    PanelControl1->setGeometry(twipRect(0, 840, 3135, 6225));
    // The family Form_Load gives the panel and its trees is set here too,
    // while they have no children: set afterwards it would make every
    // child lay out its text again.
    QFont panelFont = PanelControl1->font();
    panelFont.setFamily(QStringLiteral("微软雅黑"));
    panelFont.setPointSize(9);
    panelFont.setBold(true);
    PanelControl1->setFont(panelFont);
    QFont treeFont = panelFont;
    treeFont.setBold(false);

    for (int k = 0; k < 6; ++k) {
        // A group's page holds its tree, built when the page is first shown
        // (see treeView): five of the six groups start closed.
        Picture4[k] = new QWidget(PanelControl1);
        Picture4[k]->setObjectName(QStringLiteral("Picture4(%1)").arg(k));
        Picture4[k]->setFont(treeFont);
        Picture4[k]->installEventFilter(this);
        Picture4[k]->hide();

        Image2[k] = new QLabel(this);
        Image2[k]->setObjectName(QStringLiteral("Image2(%1)").arg(k));
        Image2[k]->setPixmap(groupIconPicture(k));
        Image2[k]->hide();
    }

    // The help tree's pictures: its group starts closed, so each is drawn
    // when first painted.
    ImageList1.resize(7);
    for (int n = 1; n <= 6; ++n)
        ImageList1[size_t(n)] = lazyIcon([n] { return helpNodePicture(n); });

    Pic1 = new BannerStrip(this);
    Pic1->move(0, twipsToPx(7080));
    connect(Pic1, &BannerStrip::menuButtonClicked, this, &FrmHydraulics::cmdmnu_Click);

    // The banner's four pictures take turns for as long as the program runs;
    // each is drawn when its turn first comes, not while the window opens.
    m_banner = new BannerSlideshow(&bannerPicture, this);
    connect(m_banner, &BannerSlideshow::changed, this,
            [this] { Pic1->setPicture(QPixmap::fromImage(m_banner->surface())); });

    // Parks the window at the screen edge it touches when the pointer leaves.
    m_autoHide = new AutoHideDocker(this);
    TimerQQ = m_autoHide->timer();

    m_calendarDock = new CompanionDocker(this);
    TimerCalendar = m_calendarDock->timer();
}

void FrmHydraulics::Form_Load()
{
    setFixedSize(twipsToPx(3215), Pic1->geometry().bottom() + 1);
    // Wholly on the screen and clear of its edges, wherever the window
    // manager would have put a new window.
    if (const QScreen* s = screen())
        move(mainWindowStartPosition(size(), s->availableGeometry()));
    PanelControl1->setGroupIconSize(24);

    QFont f = PanelControl1->font();
    f.setFamily(QStringLiteral("微软雅黑"));
    PanelControl1->setFont(f);

    addTrayIcon();

    std::vector<PanelGroupArgs> groups;
    for (int k = 1; k <= 6; ++k)
        groups.push_back({Image2[size_t(k - 1)]->pixmap(), navGroupCaption(k), k,
                          Picture4[size_t(k - 1)], k == 1});
    addPanelGroups(this, PanelControl1, groups);
}

QTreeWidget* FrmHydraulics::treeView(int tree)
{
    if (tree < 1 || tree > 6)
        return nullptr;
    if (!TreeView[size_t(tree - 1)])
        buildTree(tree);
    return TreeView[size_t(tree - 1)];
}

void FrmHydraulics::buildTree(int tree)
{
    static constexpr void (FrmHydraulics::*kNodeClick[6])(QTreeWidgetItem*) = {
        &FrmHydraulics::TreeView1_NodeClick, &FrmHydraulics::TreeView2_NodeClick,
        &FrmHydraulics::TreeView3_NodeClick, &FrmHydraulics::TreeView4_NodeClick,
        &FrmHydraulics::TreeView5_NodeClick, &FrmHydraulics::TreeView6_NodeClick};
    const size_t k = size_t(tree - 1);
    QWidget* page = Picture4[k];
    // The tree takes its font from its page.
    auto* view = new QTreeWidget(page);
    view->setObjectName(QStringLiteral("TreeView%1").arg(tree));
    view->setHeaderHidden(true);
    view->setColumnCount(1);
    view->setFrameShape(QFrame::NoFrame);
    view->setRootIsDecorated(true);
    view->setIndentation(16);
    if (tree == 6)
        view->setIconSize(QSize(16, 16));
    view->setGeometry(0, 0, page->width(), page->height());
    connect(view, &QTreeWidget::itemClicked, this, kNodeClick[k]);
    // Enter on the current node opens it as a click does, for whoever
    // walks the tree from the keyboard (a screen reader's user does).
    view->installEventFilter(this);
    // Heard by its group's caption with its current node, and reached with
    // Tab right after the group's header.
    view->setAccessibleName(navGroupCaption(tree));
    tellCurrentNodeOnFocus(view);
    TreeView[k] = view;
    fillTree(tree);
    view->show();
    PanelControl1->orderFocus();
}

void FrmHydraulics::fillTree(int tree)
{
    QTreeWidget* view = TreeView[size_t(tree - 1)];
    auto& items = m_nodes[size_t(tree - 1)];
    items.clear();
    const auto& nodes = navTreeNodes(tree);
    QFont bold = view->font();
    bold.setBold(true);
    for (const NavNode& n : nodes) {
        // The parent is listed before its children.
        const int parent = navPosition(tree, n.parent);
        QTreeWidgetItem* item = nullptr;
        if (parent >= 1 && parent <= int(items.size()))
            item = new QTreeWidgetItem(items[size_t(parent - 1)]);
        else
            item = new QTreeWidgetItem(view);
        item->setText(0, tr8(n.text));
        if (n.bold)
            item->setFont(0, bold);
        if (n.picture > 0 && n.picture < int(ImageList1.size()))
            item->setIcon(0, ImageList1[size_t(n.picture)]);
        items.push_back(item);
    }
    // Expand once the children are in (a heading without children cannot).
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].expanded)
            items[i]->setExpanded(true);
}

QTreeWidgetItem* FrmHydraulics::node(int tree, int position)
{
    if (!treeView(tree))
        return nullptr;
    const auto& items = m_nodes[size_t(tree - 1)];
    if (position < 1 || position > int(items.size()))
        return nullptr;
    return items[size_t(position - 1)];
}

QTreeWidgetItem* FrmHydraulics::node(int tree, const QString& text)
{
    return node(tree, navPositionOfText(tree, text));
}

void FrmHydraulics::Picture4_Resize(int /*index*/)
{
    for (int k = 0; k < 6; ++k)
        if (TreeView[size_t(k)])
            TreeView[size_t(k)]->setGeometry(0, 0, Picture4[size_t(k)]->width(),
                                             Picture4[size_t(k)]->height());
}

bool FrmHydraulics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           !(key->modifiers() & ~Qt::KeypadModifier);
        for (int k = 0; enter && k < 6; ++k)
            if (watched == TreeView[size_t(k)]) {
                nodeClicked(k + 1, TreeView[size_t(k)]->currentItem());
                return true;
            }
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        for (int k = 0; k < 6; ++k)
            if (watched == Picture4[size_t(k)]) {
                if (event->type() == QEvent::Show)
                    treeView(k + 1);
                else
                    Picture4_Resize(k);
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmHydraulics::paintEvent(QPaintEvent*)
{
    // The band above the panel carries the program's mark and name.
    QPainter p(this);
    const int bandHeight = PanelControl1->y();
    QLinearGradient g(0, 0, 0, bandHeight);
    g.setColorAt(0, QColor(70, 110, 200));
    g.setColorAt(1, QColor(150, 180, 240));
    p.fillRect(QRect(0, 0, width(), bandHeight), g);
    const int iconSize = 32;
    p.drawPixmap(8, (bandHeight - iconSize) / 2, windowIcon().pixmap(iconSize, iconSize));
    QFont f(QStringLiteral("DejaVu Sans"), 13, QFont::Bold);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(48, 0, width() - 52, bandHeight), Qt::AlignVCenter | Qt::AlignLeft,
               caption());
}

void FrmHydraulics::TreeView1_NodeClick(QTreeWidgetItem* node) { nodeClicked(1, node); }
void FrmHydraulics::TreeView2_NodeClick(QTreeWidgetItem* node) { nodeClicked(2, node); }
void FrmHydraulics::TreeView3_NodeClick(QTreeWidgetItem* node) { nodeClicked(3, node); }
void FrmHydraulics::TreeView4_NodeClick(QTreeWidgetItem* node) { nodeClicked(4, node); }
void FrmHydraulics::TreeView5_NodeClick(QTreeWidgetItem* node) { nodeClicked(5, node); }
void FrmHydraulics::TreeView6_NodeClick(QTreeWidgetItem* node) { nodeClicked(6, node); }

void FrmHydraulics::nodeClicked(int tree, QTreeWidgetItem* clicked)
{
    if (!clicked || tree < 1 || tree > 6)
        return;
    const auto& items = m_nodes[size_t(tree - 1)];
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == clicked) {
            if (const NavAction* a = navActionAt(tree, int(i) + 1))
                runAction(*a);
            return;
        }
}

void FrmHydraulics::runAction(const NavAction& action)
{
    // A failure inside an opened window's construction must not take the
    // main window down; report it and carry on.
    try {
        switch (action.kind) {
        case NavKind::None: break;
        case NavKind::Show:
            if (openWindow(action.window) && action.segmentNotice)
                showMessage(this, kFriendlyTitle, segmentNoticeText(), MsgIcon::Information);
            break;
        case NavKind::Weir:
            cal().WeirVariant = int16_t(action.param);
            openWindow(kWeirWindow);
            break;
        case NavKind::Channel: openChannelWindow(action.param); break;
        case NavKind::Surge: openSurgeWindow(action.param); break;
        case NavKind::Notice:
            cal().NoticeId = 1;
            openWindow(kNoticeWindow);
            break;
        case NavKind::Calendar: openCalendar(action.param != 0); break;
        case NavKind::Calculator: startCalculator(); break;
        case NavKind::Forum: openForum(); break;
        case NavKind::AqueductNotice:
            showMessage(this, kFriendlyTitle, aqueductNoticeText(), MsgIcon::Information);
            break;
        case NavKind::Exit: mnufileexit_Click(); break;
        }
    } catch (const std::exception& e) {
        showMessage(this, kErrorTitle,
                    QStringLiteral("操作未能完成：%1").arg(QString::fromLocal8Bit(e.what())),
                    MsgIcon::Critical);
    } catch (...) {
        showMessage(this, kErrorTitle, QStringLiteral("操作未能完成。"),
                    MsgIcon::Critical);
    }
}

void FrmHydraulics::notAvailable(const QString& what)
{
    showMessage(this, kNoticeTitle, what, MsgIcon::Information);
}

void FrmHydraulics::windowFailed()
{
    showMessage(this, kErrorTitle, QStringLiteral("窗口未能打开。"), MsgIcon::Critical);
}

QWidget* FrmHydraulics::openWindow(const char* name)
{
    const QString n = tr8(name);
    if (!isWindowRegistered(n)) {
        notAvailable(kModuleMissing);
        return nullptr;
    }
    QWidget* w = showWindow(n);
    if (!w)
        windowFailed();
    return w;
}

void FrmHydraulics::openChannelWindow(int mode)
{
    const QString name = tr8(kChannelWindow);
    // The window's inputs are discarded: it is loaded afresh in the new mode.
    unloadWindow(name);
    cal().ChannelMode = int16_t(mode);
    if (!isWindowRegistered(name)) {
        notAvailable(kModuleMissing);
        return;
    }
    // The window takes its mode from its factory and sets its own title,
    // frames and rows.
    if (!reloadWindowInMode(name, mode)) {
        windowFailed();
        return;
    }
    showWindow(name);
}

void FrmHydraulics::openSurgeWindow(int type)
{
    const QString name = tr8(kSurgeWindow);
    unloadWindow(name);
    cal().ParamP = float(type);
    if (!isWindowRegistered(name)) {
        notAvailable(kModuleMissing);
        return;
    }
    // The window takes its chamber type from its factory and keeps it: a
    // later write of the shared cell does not reach it.
    if (!reloadWindowInMode(name, type)) {
        windowFailed();
        return;
    }
    showWindow(name);
}

void FrmHydraulics::openCalendar(bool weather)
{
    const QString name = tr8(kCalendarWindow);
    if (!isWindowRegistered(name)) {
        notAvailable(QStringLiteral("该功能尚未提供，敬请期待！"));
        return;
    }
    QWidget* w = loadWindow(name);
    if (!w) {
        windowFailed();
        return;
    }
    if (QWidget* browser = w->findChild<QWidget*>(QStringLiteral("WebBrowser1")))
        browser->setVisible(weather);
    m_calendarDock->dock(w);
    if (QTimer* fade = w->findChild<QTimer*>(QStringLiteral("Timer1")))
        fade->start();
    showWindow(name);
    // The window fades from its full level again once the pointer is off it.
    QMetaObject::invokeMethod(w, "restartFade");
}

void FrmHydraulics::TimerCalendar_Timer()
{
    m_calendarDock->tick();
}

void FrmHydraulics::startCalculator()
{
    ExternalApps& apps = externalApps();
    for (const QString& program : calculatorPrograms()) {
        const QString path = apps.findProgram(program);
        if (path.isEmpty())
            continue;
        if (!apps.startDetached(path))
            showMessage(this, kNoticeTitle, QStringLiteral("计算器程序“%1”未能启动。").arg(path),
                        MsgIcon::Exclamation);
        return;
    }
    showMessage(this, kNoticeTitle,
                QStringLiteral("未找到计算器程序。\n请先安装以下任一程序：%1。")
                    .arg(calculatorPrograms().join(QStringLiteral("、"))),
                MsgIcon::Exclamation);
}

void FrmHydraulics::openForum()
{
    const QUrl url = forumUrl();
    if (!externalApps().openUrl(url))
        showMessage(this, kNoticeTitle,
                    QStringLiteral("未能打开浏览器。\n请在浏览器中访问：%1").arg(url.toString()),
                    MsgIcon::Exclamation);
}
