// What the kit gives every window for a screen reader: three accessibility
// factories, each a function Qt asks for an object's interface (see
// QAccessible::installFactory). The program installs them at its start,
// before any window exists, together with the shell's and the calendar's,
// in one list and in a stated order (shell/readerinterfaces.h); no widget
// installs a factory of its own. A program that links only the kit (most
// test programs) installs the kit's three with installKitAccessibility().
//
// kitWidgetInterface:
//   - a frame that holds controls (a tab page, a panel of a window) is a
//     panel to a reader. Qt calls a plain QFrame a "border", which a reader
//     over AT-SPI hears as a frame, the role of a window; a reader took the
//     page for the focused control's window, found that "window" not
//     active and said nothing of the controls on it. A frame drawn as a
//     line is a separator. A frame or dialog that is a window of its own
//     keeps Qt's role.
//   - a line edit and a spin box answer a reader's text questions through
//     the kit's text box interface (textboxaccessible.h), a text edit
//     through the kit's text edit interface (texteditaccessible.h).
//   Interfaces Qt gives for more particular classes (a label, a scroll
//   area, a group box, a table) are left as they are: this factory answers
//   only when Qt asks it by the class names above.
// listBoxInterface: every list box (QComboBox) of the program heard as a
//   screen reader's user expects: named by its caption (its accessible
//   name, else the label that labels it), with the item it shows as its
//   value and its text, where Qt 6.4 on Linux names it by its item and gives
//   a reader no value to say (listaccessible.cpp).
// reportViewInterface: the report box (reportview.h) read as a multi-line
//   text (reportviewaccessible.cpp).
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

QAccessibleInterface* kitWidgetInterface(const QString& className, QObject* object);
QAccessibleInterface* listBoxInterface(const QString& className, QObject* object);
QAccessibleInterface* reportViewInterface(const QString& className, QObject* object);

// The kit's three, in the order the program's list installs them (first
// there): for a program that shows no shell or calendar widget. Installing
// a factory again changes nothing, so the program's whole list may follow.
void installKitAccessibility();
