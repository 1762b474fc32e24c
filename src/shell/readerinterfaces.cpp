// Every accessibility factory of the program, in the order it is installed.
//
// Class                         Factory                 A reader meets
// QFrame, QDialog (inside a     kitWidgetInterface      a panel (a separator for
//   window), QLineEdit,                                 a line), text boxes that
//   QSpinBox, QDoubleSpinBox,                           answer text questions
//   QAbstractSpinBox, QTextEdit                         (platform/accessiblekit.h)
// QComboBox and its kin         listBoxInterface        a list box named by its
//                                                       caption, its item as its
//                                                       value and text
// ReportView                    reportViewInterface     the report as a text
// PanelGroupHeader              panelHeaderInterface    a check box, checked
//                                                       while its group is open
// MenuButtonImage               menuButtonInterface     the button "菜单"
// CalendarDay                   calendarDayInterface    the month's days, the
//                                                       current one focused
//
// The order. Qt asks for an object's interface by its own class first and
// its base classes after, and at each class asks the factories, the one
// installed last first. The kit's general factory answers by class name
// (a plain QFrame, a QLineEdit) and goes first, so that every factory for a
// particular class is asked before it at the same class name; the others
// each answer for their own class and its subclasses alone, and no two
// answer for the same object, so among them the order changes no answer
// today. It is fixed here, once, so that it never depends on which widget a
// run happens to build first, and a factory added later goes at the end of
// the list (asked first) unless it is meant to yield to one already here.
// The kit's three come first and in the kit's own order, so that a test
// program that installed them alone (installKitAccessibility()) and then
// this list ends with the same order as the program.
#include "shell/readerinterfaces.h"

#include "calendar/cncalendar.h"
#include "platform/accessiblekit.h"
#include "shell/bannerstrip.h"
#include "shell/panelcontrol.h"

#include <QAccessible>

void installReaderInterfaces()
{
    const QAccessible::InterfaceFactory inOrder[] = {
        kitWidgetInterface,
        listBoxInterface,
        reportViewInterface,
        panelHeaderInterface,
        menuButtonInterface,
        calendarDayInterface,
    };
    // Qt installs a factory once: calling this again changes nothing.
    for (QAccessible::InterfaceFactory factory : inOrder)
        QAccessible::installFactory(factory);
}
