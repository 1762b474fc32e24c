// A navigation tree entered from the keys says where it stands: a screen
// reader told only that the focus is on the tree says the tree's name, so
// once the tree has taken the focus its current node (the first one, where
// none was current) is told as focused as well.
#pragma once

class QTreeView;

void tellCurrentNodeOnFocus(QTreeView* view);
