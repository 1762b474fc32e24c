// The main window: a narrow tool window with the navigation panel (six
// groups, one tree each), the banner strip with the menu button and the
// status bar, the popup menu and the tray icon. A click on a tree node opens
// the window the node names, after setting the shared mode cell that window
// reads when it loads. Closing this window closes every other window and
// ends the program.
#pragma once

#include "shell/navigation.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include <array>
#include <vector>

class AutoHideDocker;
class BannerSlideshow;
class BannerStrip;
class CompanionDocker;
class PanelControl;
class QLabel;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// Notification-area icon record of the main window.
struct TrayIconRec {
    int32_t cbSize = 0;
    quintptr hWnd = 0;
    quintptr uID = 0;
    int32_t uFlags = 0;
    int32_t uCallbackMessage = 0;
    quintptr hIcon = 0;
    QString szTip;
};

class FrmHydraulics : public QWidget {
    Q_OBJECT
public:
    explicit FrmHydraulics(QWidget* parent = nullptr);
    ~FrmHydraulics() override;

    static QString caption() { return QStringLiteral("Quorbel 2010"); }
    static QString trayTip() { return QStringLiteral("TarnwickQuorbel 2010"); }

    PanelControl* PanelControl1 = nullptr;
    std::array<QWidget*, 6> Picture4{};
    std::array<QLabel*, 6> Image2{};
    std::vector<QIcon> ImageList1;          // pictures numbered from 1; [0] unused
    BannerStrip* Pic1 = nullptr;
    // Docks the calendar window beside this one while it is open; started
    // when the help tree opens the calendar.
    QTimer* TimerCalendar = nullptr;
    // The auto-hide step at the screen edges (200 ms, always running).
    QTimer* TimerQQ = nullptr;
    // The banner slideshow with its four transition timers `Timer1(k)`.
    BannerSlideshow* banner() const { return m_banner; }

    // Tree t (1..6), `TreeView1` … `TreeView6`, built on first use: the
    // trees of the closed groups cost nothing until their page is shown.
    QTreeWidget* treeView(int tree);
    // The pop-up menu `mnumnu`, built when first asked for.
    QMenu* popupMenu();
    // The node at `position` (1-based) of tree t (1..6), or nullptr.
    QTreeWidgetItem* node(int tree, int position);
    // The node of tree t that shows `text`, or nullptr.
    QTreeWidgetItem* node(int tree, const QString& text);
    // The tray icon; nullptr where the desktop has no notification area.
    QSystemTrayIcon* trayIcon() const { return m_tray; }
    // The notification-area record the window fills when it starts.
    const TrayIconRec& trayRecord() const { return m_trayRecord; }

public slots:
    void Picture4_Resize(int index);
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void TreeView2_NodeClick(QTreeWidgetItem* node);
    void TreeView3_NodeClick(QTreeWidgetItem* node);
    void TreeView4_NodeClick(QTreeWidgetItem* node);
    void TreeView5_NodeClick(QTreeWidgetItem* node);
    void TreeView6_NodeClick(QTreeWidgetItem* node);
    void cmdmnu_Click(const QPoint& globalPos);
    void mnufileexit_Click();
    void mnuhelpabout_Click();
    void TrayIcon_Activated(QSystemTrayIcon::ActivationReason reason);
    void TimerCalendar_Timer();
    // Runs one navigation action (a node's or a menu item's).
    void runAction(const NavAction& action);

signals:
    // Every window is closed: the program may end.
    void shutdownComplete();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void buildPopupMenu();
    void Form_Load();
    void buildTree(int tree);
    void fillTree(int tree);
    void addTrayIcon();
    void removeTrayIcon();
    void restoreFromTray();
    void nodeClicked(int tree, QTreeWidgetItem* node);

    QWidget* openWindow(const char* name);
    void openChannelWindow(int mode);
    void openSurgeWindow(int type);
    void openCalendar(bool weather);
    void startCalculator();
    void openForum();
    void notAvailable(const QString& what);
    // A registered window that could not be created.
    void windowFailed();

    std::array<QTreeWidget*, 6> TreeView{}; // TreeView[0] is `TreeView1`; see treeView
    QMenu* mnumnu = nullptr;                // see popupMenu
    std::array<std::vector<QTreeWidgetItem*>, 6> m_nodes;
    QSystemTrayIcon* m_tray = nullptr;
    TrayIconRec m_trayRecord;
    BannerSlideshow* m_banner = nullptr;
    AutoHideDocker* m_autoHide = nullptr;
    CompanionDocker* m_calendarDock = nullptr;
    bool m_shutDown = false;
};

// One group for the navigation panel.
struct PanelGroupArgs {
    QPixmap icon;
    QString caption;
    int number;
    QWidget* page;
    bool open;
};

// Adds the groups in order. A group that cannot be added shows an error box
// ("错误: ", the description, "源代码: ", the source) and the next group is
// added all the same. Returns how many were added.
int addPanelGroups(QWidget* owner, PanelControl* panel, const std::vector<PanelGroupArgs>& groups);
