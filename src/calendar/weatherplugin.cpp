#include "calendar/weatherplugin.h"

#include "calendar/weatherbrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtDebug>

#ifndef QUORBEL_WEATHER_PLUGIN
#define QUORBEL_WEATHER_PLUGIN "quorbel_weather.so"
#endif

namespace {
WeatherBrowserFactory* g_override = nullptr;
QString g_file;
WeatherBrowserFactory* g_loaded = nullptr;
QString g_loadedFile;
} // namespace

QString weatherPluginFile()
{
    if (!g_file.isEmpty())
        return g_file;
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QStringLiteral(QUORBEL_WEATHER_PLUGIN);
}

void overrideWeatherBrowserFactory(WeatherBrowserFactory* factory)
{
    g_override = factory;
}

void overrideWeatherPluginFile(const QString& file)
{
    g_file = file;
}

WeatherBrowserFactory* weatherBrowserFactory(QString* why)
{
    if (g_override)
        return g_override;
    const QString file = weatherPluginFile();
    if (g_loaded && file == g_loadedFile)
        return g_loaded;
    if (!QFileInfo::exists(file)) {
        if (why)
            *why = QStringLiteral("未找到天气预报组件（%1），无法显示天气预报。").arg(QFileInfo(file).fileName());
        return nullptr;
    }
    // Kept loaded: the browser engine does not survive being unloaded.
    auto* loader = new QPluginLoader(file, QCoreApplication::instance());
    loader->setLoadHints(QLibrary::PreventUnloadHint);
    auto* factory = qobject_cast<WeatherBrowserFactory*>(loader->instance());
    if (!factory) {
        qWarning().noquote() << "weather plugin:" << loader->errorString();
        if (why)
            *why = QStringLiteral("浏览器组件（Qt WebEngine）无法加载，无法显示天气预报。");
        delete loader;
        return nullptr;
    }
    g_loaded = factory;
    g_loadedFile = file;
    return factory;
}
