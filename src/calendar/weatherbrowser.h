// The weather page's browser, seen through a small interface.
//
// The browser engine is large: linked into the program it costs every start
// tens of megabytes and a slower start, whether or not anybody asks for the
// weather. So it lives in a plugin beside the program (built from
// calendar/webengine/), which the calendar window loads with QPluginLoader
// only when "天气预报" is first asked for. The program sees the engine only
// through these two classes; the tests can satisfy them with a fake.
#pragma once

#include <QObject>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

// One browser view.
class WeatherBrowser {
public:
    virtual ~WeatherBrowser() = default;
    // The view itself; it belongs to the parent given to create() and goes
    // with it (never delete the view through this interface).
    virtual QWidget* widget() = 0;
    virtual void navigate(const QUrl& url) = 0;
    virtual void reload() = 0;
};

// What the plugin provides: views, and a filter over every request they make.
class WeatherBrowserFactory {
public:
    virtual ~WeatherBrowserFactory() = default;
    // A new view, child of `parent`. `finished(ok)` is called at the end of
    // every load, false when the page could not be loaded (no network, the
    // service refused, an HTTP error); the view then draws nothing of its own.
    virtual WeatherBrowser* create(QWidget* parent, std::function<void(bool ok)> finished) = 0;
    // Every request of every view is passed to `allow` first; false refuses
    // it. An empty function allows every request.
    virtual void setRequestFilter(std::function<bool(const QUrl&)> allow) = 0;
};

#define QuorbelWeatherBrowserFactory_iid "org.quorbel.WeatherBrowserFactory/1.0"
Q_DECLARE_INTERFACE(WeatherBrowserFactory, QuorbelWeatherBrowserFactory_iid)
