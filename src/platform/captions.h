// What a screen reader hears a control by: the caption the user sees for
// it. A box, a list or a table is named by its label where it has one, and
// by the title of the group or tab it stands in only where that is its one
// caption:
//
//     labelFor(LblCS[k], TxtCS[k]);      // the label beside the box
//     nameByCaption(MSFlexGrid1);        // a table by its group's title
//
// A label that shares its control's parent becomes the control's buddy: Qt's
// accessibility then reads the label's text as the control's name and
// reports the label as labelling it, whatever text the label shows later.
// A label elsewhere, one standing for a table or list (whose accessible
// interface reads no buddy) or one whose text a reader would not say as it
// stands (a mnemonic's &, a run of blanks) also gives its text, as heard,
// as the control's accessible name. A list box (QComboBox) is heard by its
// caption and the item it shows (listBoxInterface, accessiblekit.h).
#pragma once

#include <QString>
#include <utility>
#include <vector>

class QFormLayout;
class QLabel;
class QWidget;

void labelFor(QLabel* label, QWidget* control);

// Where one caption stands for two controls of a window (the same label in
// two groups, a box and its spin buttons), the control is named by the
// caption with what tells them apart: "<context>：<the label's text>".
void labelFor(QLabel* label, QWidget* control, const QString& context);

// Every control of `pairs` labelled by its label as above, and where one
// label's text stands for more than one of them (the same caption in two
// groups), each of those named "<captionAround(control)>：<label>". Call
// it once the controls stand in their groups.
void labelEach(const std::vector<std::pair<QLabel*, QWidget*>>& pairs);

// Every row of `form` whose label is a QLabel: each control of the row's
// field (a box, or a box and its spin arrows laid out together) labelled by
// it. QFormLayout makes a label a buddy only when it makes the label itself.
void labelFormRows(QFormLayout* form);

// The caption around `w`: the title of the nearest group box it stands in,
// or the text of the tab whose page holds it; empty when there is none.
QString captionAround(const QWidget* w);

// Names `w` by captionAround(w) (for a table or list whose caption is its
// group's or tab's); call it once `w` stands in its group.
void nameByCaption(QWidget* w);

// A control whose one caption is its tip (a button that shows a picture
// alone, spin arrows beside a count) is heard by it: the text the user sees
// for it when pointing at it. The name follows the tip when it changes.
void nameByTip(QWidget* control);

// A caption as a reader hears it: the & of a mnemonic taken out ("&&" stays
// one "&"), runs of white space one space.
QString heardCaption(const QString& text);

