// The one application object of the benchmarks that need widgets, shown
// offscreen unless the environment asks for another platform.
#pragma once

#include <QApplication>

inline QApplication& benchApp()
{
    static int argc = 1;
    static char name[] = "bench_hydro";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}
