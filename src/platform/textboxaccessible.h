// The text boxes as a screen reader sees them: a line edit, and a spin box
// through the line edit it types into, answer every text question from
// platform/accessibletext.h; everything else is as Qt gives it (the role,
// name, value, states, selection, caret, editing, actions, a password kept
// hidden). Made by the kit's accessibility factory (accessiblekit.h).
#pragma once

class QAbstractSpinBox;
class QAccessibleInterface;
class QLineEdit;

QAccessibleInterface* makeLineEditAccessible(QLineEdit* box);
QAccessibleInterface* makeSpinBoxAccessible(QAbstractSpinBox* box);
