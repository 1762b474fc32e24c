// A collapsible group panel: a column of groups, each a header (icon and
// caption) over a page. A click on a header opens or closes its group; the
// open pages share the height the headers leave, so a page changes size
// (and gets its resize event) whenever a group opens or closes or the panel
// itself is resized.
//
// From the keyboard, as a tab bar: Tab reaches each header, then the
// controls of its page while it is open, then the next header; the arrows
// move between the headers; Space or Enter opens or closes the group.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class QAccessibleInterface;

// The header of one group. Paints the icon, the caption in the panel's font
// and an open/closed mark.
//
// A screen reader hears it as a check box named by its caption, checked
// while its group is open, and is told when the group opens or closes (Qt's
// bridge on Linux passes on a change of the checked state, not of the
// expanded state); its actions open or close the group as a click does.
class PanelGroupHeader : public QAbstractButton {
    Q_OBJECT
public:
    PanelGroupHeader(const QPixmap& icon, const QString& caption, int iconSize, QWidget* parent);
    void setOpenLook(bool open);
    bool isOpenLook() const { return m_open; }
    void setIconBox(int size);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QPixmap m_icon;
    int m_iconBox;
    bool m_open = false;
    bool m_hot = false;
};

// The accessibility factory of a group header, installed with every other at the
// program's start (shell/readerinterfaces.h).
QAccessibleInterface* panelHeaderInterface(const QString& className, QObject* object);

struct PanelGroup {
    QString key;
    QString caption;
    int number = 0;
    QPointer<QWidget> page;
    PanelGroupHeader* header = nullptr;
    bool open = false;
};

// Why adding a group failed, in the words of an error box.
struct PanelError {
    QString description;
    QString source;
};

class PanelControl : public QWidget {
    Q_OBJECT
public:
    explicit PanelControl(QWidget* parent = nullptr);

    // The size of the group icons' box in pixels (default 24).
    void setGroupIconSize(int size);
    int groupIconSize() const { return m_iconSize; }

    // Adds a group at the end. `page` becomes a child of the panel. Fails
    // (nullptr, `error` filled) when the page is missing or already used, or
    // the number is below 1 or already taken; the panel is then unchanged.
    const PanelGroup* addGroup(const QString& key, const QPixmap& icon, const QString& caption,
                               int number, QWidget* page, bool open, PanelError* error = nullptr);

    int groupCount() const { return int(m_groups.size()); }
    // Group by its place (0-based) in the panel.
    const PanelGroup& groupAt(int index) const { return m_groups.at(size_t(index)); }
    bool isGroupOpen(int index) const;
    void setGroupOpen(int index, bool open);
    int headerHeight() const;
    // Puts the focus order right after controls were added to a page: each
    // header, then the controls of its page, then the next header.
    void orderFocus();

signals:
    void groupToggled(int number, bool open);

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void relayout();

    std::vector<PanelGroup> m_groups;
    int m_iconSize = 24;
};
