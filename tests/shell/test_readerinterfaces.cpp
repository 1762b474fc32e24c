// What a screen reader meets for each class of the program's own widgets,
// whatever order a run builds them in: the program installs every
// accessibility factory at its start, and no widget installs one when it
// is built. The widgets are built here in an order no window uses, the
// calendar's day before any widget of the kit.
#include "common/accessibilityon.h"
#include "common/readerinterfaces.h"
#include "calendar/cncalendar.h"
#include "platform/reportview.h"
#include "shell/bannerstrip.h"
#include "shell/panelcontrol.h"

#include <QComboBox>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace {

struct Built {
    const char* what;
    std::function<QWidget*(QWidget*)> build;
    QAccessible::Role role;   // the role the program's interface gives
    bool text;                // whether it answers text questions
};

TEST(ReaderInterfaces, EachClassMeetsItsInterfaceWhicheverIsBuiltFirst)
{
    AccessibilityOn reader;
    QWidget window;
    const Built built[] = {
        {"calendar day", [](QWidget* p) { return new CalendarDay(p); }, QAccessible::List, false},
        {"panel header",
         [](QWidget* p) { return new PanelGroupHeader(QPixmap(), QStringLiteral("水力计算"), 16, p); },
         QAccessible::CheckBox, false},
        {"menu button", [](QWidget* p) { return new MenuButtonImage(QPixmap(), p); }, QAccessible::Button,
         false},
        {"report box", [](QWidget* p) { return new ReportView(p); }, QAccessible::EditableText, true},
        {"list box", [](QWidget* p) { return new QComboBox(p); }, QAccessible::ComboBox, true},
    };
    for (const Built& b : built) {
        SCOPED_TRACE(b.what);
        askedOfProbe().clear();
        QWidget* widget = b.build(&window);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), b.role);
        EXPECT_EQ(iface->textInterface() != nullptr, b.text);
        // No factory was installed after the program's list: the probe,
        // installed last, was asked by the widget's own class before any
        // other factory answered (its interface may have been asked for
        // while it was built).
        EXPECT_TRUE(askedOfProbe().contains(QString::fromLatin1(widget->metaObject()->className())));
    }
}

} // namespace
