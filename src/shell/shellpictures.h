// Pictures of the main window and its small windows, drawn in code so that
// the program ships no image files: the program icon, the six group icons of
// the navigation panel, the help tree's node pictures, the two looks of the
// round menu button and the notice symbol.
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon (window and tray), in several sizes.
QIcon programIcon();
// Icon of panel group k (0..5): 24 x 24 pixels, 23 x 23 for group 1.
QPixmap groupIconPicture(int k);
// Picture n (1..6) of the help tree's image list, 16 x 16 pixels; an
// unknown number gives an empty picture.
QPixmap helpNodePicture(int n);
// The menu button's image, 30 x 30 pixels: normal or hover look.
QPixmap menuButtonPicture(bool hover);
// The notice window's symbol, 38 x 39 pixels.
QPixmap noticeSymbolPicture();
