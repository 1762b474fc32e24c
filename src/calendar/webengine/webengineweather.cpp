// The weather page's browser: Qt WebEngine behind the calendar's
// WeatherBrowserFactory interface (calendar/weatherbrowser.h), built as a
// plugin so that only a user who asks for the weather pays for the engine.
#include "calendar/weatherbrowser.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <algorithm>

namespace {

class RequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (allow && !allow(info.requestUrl()))
            info.block(true);
    }
    std::function<bool(const QUrl&)> allow;
};

class WeatherView : public QWebEngineView, public WeatherBrowser {
public:
    WeatherView(QWidget* parent, std::function<void(bool)> finished) : QWebEngineView(parent)
    {
        // A page that cannot be loaded leaves the view empty: the calendar
        // says why in Chinese, instead of the engine's own error page.
        settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        connect(this, &QWebEngineView::loadFinished, this, [this, finished = std::move(finished)](bool ok) {
            if (ok)
                fitWidth();
            if (finished)
                finished(ok);
        });
    }

    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override { load(url); }
    void reload() override { QWebEngineView::reload(); }

private:
    // A page wider than the view is scaled down to the view's width, so that
    // the small window needs no sideways scrolling.
    void fitWidth()
    {
        QPointer<WeatherView> self(this);
        page()->runJavaScript(QStringLiteral("document.documentElement.scrollWidth"), [self](const QVariant& v) {
            const double pageWidth = v.toDouble();
            if (!self || pageWidth <= 0)
                return;
            const double current = self->zoomFactor();
            const double wanted = std::clamp(current * self->width() / pageWidth, 0.25, 1.0);
            if (wanted < current)
                self->setZoomFactor(wanted);
        });
    }
};

class WebEngineWeatherFactory : public QObject, public WeatherBrowserFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorbelWeatherBrowserFactory_iid)
    Q_INTERFACES(WeatherBrowserFactory)

public:
    WeatherBrowser* create(QWidget* parent, std::function<void(bool)> finished) override
    {
        auto* view = new WeatherView(parent, std::move(finished));
        view->page()->profile()->setUrlRequestInterceptor(&filter_);
        return view;
    }
    void setRequestFilter(std::function<bool(const QUrl&)> allow) override { filter_.allow = std::move(allow); }

private:
    RequestFilter filter_;
};

} // namespace

#include "webengineweather.moc"
