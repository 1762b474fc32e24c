// A text edit (a multi-line text, such as a window's read-only
// instructions) as a screen reader sees it: it answers every text question
// by the kit's text rule (platform/accessibletext.h), from the block that
// holds the offset, never a copy of the whole document; all
// else is as Qt gives a text edit (the role, the name from its caption, the
// value, states, the caret and the selection, the text of a range, where
// its characters stand, editing). Made by the kit's accessibility factory
// (accessiblekit.h).
#pragma once

class QAccessibleInterface;
class QTextEdit;

QAccessibleInterface* makeTextEditAccessible(QTextEdit* edit);
