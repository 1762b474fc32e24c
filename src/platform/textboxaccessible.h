// The text boxes as a screen reader sees them: a line edit, and a spin box
// through the line edit it types into, answer every text question from
// platform/accessibletext.h, and a reader's writes are taken only as the
// user's typing or paste would be; everything else is as Qt gives it (the
// role, name, value, states, selection, caret, actions, a password kept
// hidden). Made by the kit's accessibility factory (accessiblekit.h).
#pragma once

class QAbstractSpinBox;
class QAccessibleInterface;
class QLineEdit;

QAccessibleInterface* makeLineEditAccessible(QLineEdit* box);
QAccessibleInterface* makeSpinBoxAccessible(QAbstractSpinBox* box);
