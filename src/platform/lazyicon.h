// An icon whose picture is drawn the first time it is painted or asked
// for, not when it is made: a tree or a menu that starts hidden (the main
// window's closed panel groups) holds icons the user may never see.
//
//     item->setIcon(0, lazyIcon([n] { return helpNodePicture(n); }));
//
// Once drawn it behaves as QIcon(picture) does in every mode and size.
// The icon's copies share the one drawing.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <functional>

QIcon lazyIcon(std::function<QPixmap()> draw);

// The style's standard icon `which`, loaded once for the whole program:
// every call of QStyle::standardIcon reads the icon's files again, all
// sizes of them (about 64 kB an icon), and the windows ask for the same
// few icons for every grid and project bar. The icon is loaded when first
// painted, so buttons that stay hidden cost nothing.
QIcon sharedStandardIcon(const QWidget* widget, QStyle::StandardPixmap which);
