// An icon whose picture is drawn the first time it is painted or asked
// for, not when it is made: a tree or a menu that starts hidden (the main
// window's closed panel groups) holds icons the user may never see.
//
//     item->setIcon(0, lazyIcon([n] { return helpNodePicture(n); }));
//
// Once drawn it behaves as QIcon(picture) does in every mode and size.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <functional>

QIcon lazyIcon(std::function<QPixmap()> draw);
