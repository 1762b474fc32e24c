// The reference tables that the open-channel window shows as tips of its
// side buttons: natural-river roughness (two pages), artificial-channel
// roughness, and the profile types with their control sections. Each is a
// text of lines joined by CR LF, drawn with box characters for a
// fixed-pitch font in which a Chinese character (and a box character) is
// two columns wide. QtCore only.
#pragma once

#include <QString>

QString riverRoughnessTable(int page);  // page 0 or 1 (the continuation)
QString channelRoughnessTable();
QString profileTypeTable();
