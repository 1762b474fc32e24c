// What the main window offers: its six navigation trees, node by node, the
// panel groups that hold them, and its popup menu, each entry with the
// action it runs. The main window builds its trees and menu from these
// tables and runs the actions. A node names its parent by the parent's key,
// so a new node is one line wherever it goes; the tests find a node by its
// text.
#pragma once

#include <QString>
#include <vector>

enum class NavKind {
    None,           // a heading: nothing happens
    Show,           // show `window`
    Weir,           // WeirVariant = param, then show FrmYL (not reloaded)
    Channel,        // reload FrmMQF with ChannelMode = param, then show
    Surge,          // reload frmTYJ with ParamP = param, then show
    Notice,         // NoticeId = 1, then show FrmTS
    Calendar,       // show the calendar; param 1 with the weather page
    Calculator,     // start the desktop calculator
    Forum,          // open the forum page in the browser
    AqueductNotice, // the aqueduct notice alone
    Exit,           // close every window; the program ends
};

struct NavAction {
    NavKind kind = NavKind::None;
    const char* window = nullptr; // the window it opens, if any
    int param = 0;
    bool segmentNotice = false; // the segment notice after the window is shown
};

struct NavNode {
    const char* key;     // names the node within its tree
    const char* parent;  // key of the parent node (listed before it); nullptr at the top
    const char* text;
    bool bold;
    bool expanded;  // expanded once its children are in
    int picture;    // picture of the help tree's image list; 0 for none
    NavAction action;
};

// Nodes of tree t (1..6) in insertion order; empty for another t.
const std::vector<NavNode>& navTreeNodes(int tree);
// Position (1-based, insertion order) of the node keyed `key` in tree t; 0
// when there is none.
int navPosition(int tree, const char* key);
// Position of the node of tree t that shows `text`; 0 when there is none.
int navPositionOfText(int tree, const QString& text);
// Action of the node at `position` (1-based) of tree t; nullptr when there is
// no such node.
const NavAction* navActionAt(int tree, int position);

// Caption of panel group k (1..6); group k holds tree k.
QString navGroupCaption(int k);

struct MenuItemDef {
    int level;          // 1 directly under the popup
    const char* name;   // objectName of the item
    const char* caption; // "-" for a separator
    bool hidden;
    bool disabled;
    NavAction action;   // for an item with a submenu: none
};

// Items of the popup menu `mnumnu` in display order; an item's submenu is
// made of the items of the next level that follow it.
const std::vector<MenuItemDef>& popupMenuItems();

// Notices (title "友情提示") shown by some menu entries.
QString segmentNoticeText();
QString aqueductNoticeText();

// Windows with a role of their own in the actions.
inline constexpr const char* kWeirWindow = "FrmYL";
inline constexpr const char* kChannelWindow = "FrmMQF";
inline constexpr const char* kSurgeWindow = "frmTYJ";
inline constexpr const char* kNoticeWindow = "FrmTS";
inline constexpr const char* kAboutWindow = "frmAbout";
inline constexpr const char* kCalendarWindow = "FrmCalendar";
