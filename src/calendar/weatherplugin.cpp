#include "calendar/weatherplugin.h"

#include "calendar/weatherbrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QSurfaceFormat>
#include <QtDebug>

// Qt's own setter of the global share context (exported by Qt Gui, declared
// only in its private headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

#ifndef QUORBEL_WEATHER_PLUGIN
#define QUORBEL_WEATHER_PLUGIN "quorbel_weather.so"
#endif

namespace {
WeatherBrowserFactory* g_override = nullptr;
QString g_file;
WeatherBrowserFactory* g_loaded = nullptr;
QString g_loadedFile;
// The browser engine draws through OpenGL contexts shared with the
// application's global share context, and fails without one. Qt makes that
// context at start only when asked before the application exists, and making
// it means loading the OpenGL driver at every start: so the program does not
// ask, and the context is made here, as Qt would have made it, just before
// the engine is loaded. Where the platform has no OpenGL (offscreen) the
// context stays invalid, as it would at start, and the engine draws without.
void prepareSharedOpenGL()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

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
    prepareSharedOpenGL();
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
