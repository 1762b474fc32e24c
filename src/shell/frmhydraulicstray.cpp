// The main window's pop-up menu (from the banner's menu button and from the
// icon in the notification area), its icon there, minimizing to it and
// restoring from it, and the program's end when the window closes: the
// other windows unloaded, the calendar first.
#include "shell/frmhydraulics.h"

#include "shell/bannerstrip.h"
#include "shell/navigation.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include <vector>

namespace {

QString tr8(const char* s) { return QString::fromUtf8(s); }

} // namespace

QMenu* FrmHydraulics::popupMenu()
{
    if (!mnumnu)
        buildPopupMenu();
    return mnumnu;
}

void FrmHydraulics::buildPopupMenu()
{
    mnumnu = new QMenu(this);
    mnumnu->setObjectName(QStringLiteral("mnumnu"));
    connect(mnumnu, &QMenu::aboutToShow, this, [this] { Pic1->setNormalLook(); });

    // menus[level] is the menu that takes the items of that level.
    std::vector<QMenu*> menus(8, nullptr);
    menus[1] = mnumnu;
    const auto& items = popupMenuItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemDef& d = items[i];
        QMenu* parentMenu = (d.level >= 1 && d.level < int(menus.size())) ? menus[size_t(d.level)]
                                                                           : nullptr;
        if (!parentMenu)
            continue;
        const QString name = tr8(d.name);
        const QString text = tr8(d.caption);
        const bool hasSubmenu = i + 1 < items.size() && items[i + 1].level > d.level;
        QAction* act = nullptr;
        if (hasSubmenu) {
            QMenu* sub = parentMenu->addMenu(text);
            sub->setObjectName(name);
            act = sub->menuAction();
            if (d.level + 1 < int(menus.size()))
                menus[size_t(d.level + 1)] = sub;
        } else if (text == QLatin1String("-")) {
            act = parentMenu->addSeparator();
        } else {
            act = parentMenu->addAction(text);
            if (name == QLatin1String("mnufileexit")) {
                connect(act, &QAction::triggered, this, &FrmHydraulics::mnufileexit_Click);
            } else if (name == QLatin1String("mnuhelpabout")) {
                connect(act, &QAction::triggered, this, &FrmHydraulics::mnuhelpabout_Click);
            } else {
                const NavAction action = d.action;
                connect(act, &QAction::triggered, this, [this, action] { runAction(action); });
            }
        }
        act->setObjectName(name);
        act->setVisible(!d.hidden);
        act->setEnabled(!d.disabled);
    }
}

void FrmHydraulics::cmdmnu_Click(const QPoint& globalPos) { popupMenu()->popup(globalPos); }

void FrmHydraulics::mnuhelpabout_Click() { openWindow(kAboutWindow); }

void FrmHydraulics::mnufileexit_Click()
{
    // This window was loaded first: closing it closes the rest.
    close();
    unloadAllWindows();
}

void FrmHydraulics::addTrayIcon()
{
    TrayIconRec& t = m_trayRecord;
    t.cbSize = 88;
    t.hWnd = quintptr(winId());
    t.uID = quintptr(windowIcon().cacheKey());
    t.uFlags = 7;
    t.uCallbackMessage = 512;
    t.hIcon = t.uID;
    t.szTip = trayTip();

    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(windowIcon(), this);
    m_tray->setObjectName(QStringLiteral("TrayIcon"));
    m_tray->setToolTip(trayTip());
    connect(m_tray, &QSystemTrayIcon::activated, this, &FrmHydraulics::TrayIcon_Activated);
    m_tray->show();
}

void FrmHydraulics::removeTrayIcon()
{
    if (!m_tray)
        return;
    m_tray->hide();
    delete m_tray;
    m_tray = nullptr;
}

void FrmHydraulics::TrayIcon_Activated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: restoreFromTray(); break;
    case QSystemTrayIcon::Context: popupMenu()->popup(QCursor::pos()); break;
    default: break;
    }
}

void FrmHydraulics::restoreFromTray()
{
    if (m_shutDown)
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void FrmHydraulics::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Minimized, the window goes to the tray, where there is one; without a
    // notification area it stays in the task bar so it can be found again.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        m_tray)
        QTimer::singleShot(0, this, [this] {
            if (windowState() & Qt::WindowMinimized)
                hide();
        });
}

void FrmHydraulics::closeEvent(QCloseEvent* event)
{
    removeTrayIcon();
    TimerCalendar->stop();
    // The calendar first (the weather page is part of it), then the rest.
    unloadWindow(tr8(kCalendarWindow));
    unloadAllWindows();
    event->accept();
    if (!m_shutDown) {
        m_shutDown = true;
        emit shutdownComplete();
    }
}
