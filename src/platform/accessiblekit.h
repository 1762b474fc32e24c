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
//   - the announcer a window tells a reader through (announceToReader())
//   is a notification.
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
class QWidget;

QAccessibleInterface* kitWidgetInterface(const QString& className, QObject* object);
QAccessibleInterface* listBoxInterface(const QString& className, QObject* object);
QAccessibleInterface* reportViewInterface(const QString& className, QObject* object);

// The kit's three, in the order the program's list installs them (first
// there): for a program that shows no shell or calendar widget. Installing
// a factory again changes nothing, so the program's whole list may follow.
void installKitAccessibility();

// Tells a screen reader `text` at once, whatever has the focus: for what a
// key did without moving the focus (a pick in a table). Qt 6.4 has no
// announcement of its own, and its bridge sends a changed name or
// description without the new text, which a reader then cannot speak; a
// reader does speak a notification that is shown (Orca: "notification"
// and its name). The notification is a widget of no size that the mouse
// passes through and Tab never stops at, made in `within`'s window the
// first time and shown anew for each text.
void announceToReader(QWidget* within, const QString& text);
