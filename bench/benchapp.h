// The one application object of the benchmarks that draw or lay out (Qt
// allows one per process): made on first use, offscreen unless a platform
// is set, and never destroyed (destroyed among the other static objects at
// exit it crashed the benchmark program).
#pragma once

#include <QApplication>

inline QApplication& benchApp()
{
    static int argc = 1;
    static char name[] = "bench_hydro";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
