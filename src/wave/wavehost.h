// What a small calculator of the wave run-up window knows of the window that
// opened it: its folder, project name and design code, the one box it
// writes (through the window's input check), and for the slope calculator
// the window's current wave inputs and its status panel.
#pragma once

#include "wave/core/waverunup.h"

#include <QString>
#include <functional>

class QWidget;

struct WaveHost {
    QString folder;       // '/' separators
    QString projectName;
    QString nameProblem;  // empty when the project name can be used
    wave::Code code = wave::Code::Dike;
    // Writes the helper's result into its box of the wave window.
    std::function<void(const QString&)> writeBox;
    // The wave window's current inputs as the wave-element routine takes
    // them; false with a message naming the box.
    std::function<bool(wave::ElementsInput&, QString*)> elementsInput;
    // The wave window's status panel.
    std::function<void(const QString&, bool italic)> setStatus;

    // <folder>/<name><suffix>
    QString subReportPath(const QString& suffix) const { return folder + QLatin1Char('/') + projectName + suffix; }
};

// Writes a sub-report (UTF-8, CR LF, through a temporary file); a failure
// or an unusable project name is shown in a message naming it. True when
// written.
bool writeSubReport(QWidget* dialog, const WaveHost& host, const QString& suffix, const QStringList& lines);
