// Finding the weather page's browser: the plugin beside the program (built
// from calendar/webengine/ into the program's folder), loaded at the first
// call and kept for the rest of the run (the browser engine is never
// unloaded).
#pragma once

#include <QString>

class WeatherBrowserFactory;

// The plugin's factory; nullptr where the plugin or the browser engine it
// needs cannot be loaded, with `why` set to a short Chinese notice for the
// user. A failed load is tried again at the next call.
WeatherBrowserFactory* weatherBrowserFactory(QString* why = nullptr);

// The file looked for: the program's folder and the plugin's file name.
QString weatherPluginFile();

// For tests: `factory` instead of the plugin (nullptr: the plugin again), or
// another file to look for (empty: the usual one).
void overrideWeatherBrowserFactory(WeatherBrowserFactory* factory);
void overrideWeatherPluginFile(const QString& file);
