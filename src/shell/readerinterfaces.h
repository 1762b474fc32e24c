// What a screen reader meets for each class of widget the program builds
// itself: every accessibility factory of the program, installed together at
// its start (app/main.cpp), before any window exists, in the order and for
// the reason given in readerinterfaces.cpp. No widget installs a factory of
// its own, so no answer depends on which widget was built first.
#pragma once

void installReaderInterfaces();
