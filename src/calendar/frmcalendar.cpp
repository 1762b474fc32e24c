#include "calendar/frmcalendar.h"

#include "calendar/cncalendar.h"
#include "calendar/weatherbrowser.h"
#include "calendar/weatherplugin.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
// The weather page: wttr.in, a public forecast service that needs no key.
// "1" today's forecast with the current weather, "n" the narrow layout (day
// and night), "F" without the service's own footer, "m" metric units,
// "lang=zh-cn" Simplified Chinese; the place follows the user's network
// address. To show another page, change this address and rebuild.
constexpr char kWeatherPageAddress[] = "https://wttr.in/?1nFm&lang=zh-cn";

constexpr int kWidth = 290;
constexpr int kHeight = 235;
// The page lies over the calendar and past the window's edges.
const QRect kPanelGeometry(-8, -2, 320, 271);
constexpr int kRestOpacity = 220; // under the pointer
constexpr float kShownLevel = 200; // after a command or a tick with the pointer inside
constexpr float kLoadedLevel = 220;
constexpr float kFadeStep = 10;
} // namespace

QUrl FrmCalendar::weatherPage()
{
    return QUrl(QString::fromLatin1(kWeatherPageAddress));
}

QString FrmCalendar::offlineNotice()
{
    return QStringLiteral("暂时无法获取天气预报，请检查网络连接。");
}

FrmCalendar::FrmCalendar(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmCalendar"));
    setWindowTitle(QStringLiteral("万年历"));
    setFixedSize(kWidth, kHeight);
    pointer_ = [] { return QCursor::pos(); };

    // The control with its defaults, opening on today.
    calendar_ = new CnCalendar(this);
    calendar_->setObjectName(QStringLiteral("CnCalendar1"));
    calendar_->move(0, 0);
    calendar_->ReadProperties({});

    // The weather panel, hidden until "天气预报": no browser is made before.
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("WebBrowser1"));
    panel_->setGeometry(kPanelGeometry);
    panel_->setToolTip(QStringLiteral("点击查看更多天气"));
    // While shown, the page is what the keys reach and a reader hears.
    panel_->setAccessibleName(QStringLiteral("天气预报"));
    panel_->setFocusPolicy(Qt::TabFocus);
    panel_->hide();
    panel_->raise();
    panel_->installEventFilter(this);

    // Its notice covers the part of the panel that lies inside the window.
    notice_ = new QLabel(panel_);
    notice_->setObjectName(QStringLiteral("LabelNotice"));
    notice_->setGeometry(QRect(-kPanelGeometry.topLeft(), size()));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setMargin(16);
    notice_->setAutoFillBackground(true);
    notice_->setFocusPolicy(Qt::TabFocus);
    notice_->hide();

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setParent(this);
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &FrmCalendar::Timer1_Timer);

    // Load: translucent at rest.
    setOpacityByte(kRestOpacity);
    level_ = kLoadedLevel;
}

bool FrmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // The window is named by what it shows, as a reader announces it when
    // it opens: the page is set to show before the window itself is.
    if (watched == panel_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        setWindowTitle(event->type() == QEvent::ShowToParent ? QStringLiteral("天气预报") : QStringLiteral("万年历"));
    if (watched == panel_ && event->type() == QEvent::Show) {
        if (!pageAsked_)
            openWeatherPage();
        keepKeysOnPage(true);
    } else if (watched == panel_ && event->type() == QEvent::Hide) {
        keepKeysOnPage(false);
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCalendar::keepKeysOnPage(bool onPage)
{
    // The calendar's controls lie under the page: no Tab stop while it is
    // shown, and back to what they were when it goes.
    if (onPage) {
        for (QWidget* w : calendar_->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus) {
                coveredFocus_.emplace_back(w, w->focusPolicy());
                w->setFocusPolicy(Qt::NoFocus);
            }
        if (calendar_->isAncestorOf(focusWidget()))
            focusWidget()->clearFocus();
        focusPage();
    } else {
        for (const auto& [w, policy] : coveredFocus_)
            if (w)
                w->setFocusPolicy(policy);
        coveredFocus_.clear();
        if (!focusWidget() || !focusWidget()->isVisible())
            calendar_->dayPart()->setFocus(Qt::OtherFocusReason);
    }
}

void FrmCalendar::focusPage()
{
    // The notice where there is one, else the page, else the panel that
    // stands for it while it loads.
    if (notice_->isVisible())
        notice_->setFocus(Qt::OtherFocusReason);
    else if (browser_ && browser_->widget()->isVisible())
        browser_->widget()->setFocus(Qt::OtherFocusReason);
    else
        panel_->setFocus(Qt::OtherFocusReason);
}

void FrmCalendar::openWeatherPage()
{
    // Once for the window's life, whether or not it works.
    pageAsked_ = true;
    QString why;
    WeatherBrowserFactory* factory = weatherBrowserFactory(&why);
    if (!factory) {
        showNotice(why);
        return;
    }
    QPointer<FrmCalendar> self(this);
    browser_ = factory->create(panel_, [self](bool ok) {
        if (self)
            self->onLoadFinished(ok);
    });
    if (!browser_) {
        showNotice(QStringLiteral("浏览器组件（Qt WebEngine）无法启动，无法显示天气预报。"));
        return;
    }
    QWidget* view = browser_->widget();
    view->setObjectName(QStringLiteral("WeatherView"));
    view->setGeometry(panel_->rect());
    view->show();
    notice_->raise();
    browser_->navigate(weatherPage());
}

void FrmCalendar::onLoadFinished(bool ok)
{
    ++finishedLoads_;
    if (ok) {
        notice_->hide();
        return;
    }
    // A failed load is tried once more; when that fails too, the notice.
    if (reloads_ == 0) {
        ++reloads_;
        browser_->reload();
        return;
    }
    showNotice(offlineNotice());
}

void FrmCalendar::showNotice(const QString& text)
{
    notice_->setText(text);
    notice_->show();
    notice_->raise();
    // Heard at once by whoever is on the page.
    if (panel_->isVisible() && (!focusWidget() || panel_->isAncestorOf(focusWidget()) ||
                                focusWidget() == panel_))
        notice_->setFocus(Qt::OtherFocusReason);
}

void FrmCalendar::restartFade()
{
    level_ = kShownLevel;
}

void FrmCalendar::setOpacityByte(int value)
{
    opacity_ = std::clamp(value, 0, 255);
    // The offscreen platform of the tests has no translucency.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        setWindowOpacity(opacity_ / 255.0);
}

void FrmCalendar::Timer1_Timer()
{
    const QPoint p = pointer_();
    const QRect g = frameGeometry();
    // Strict comparisons: a pointer on the outer edge counts as outside.
    const bool inside = g.left() < p.x() && p.x() < g.left() + g.width() && g.top() < p.y() &&
                        p.y() < g.top() + g.height();
    if (inside) {
        setOpacityByte(kRestOpacity);
        level_ = kShownLevel;
    } else if (level_ > 0) {
        level_ -= kFadeStep;
        // A level that is no multiple of 10 ends at 0, never below.
        if (level_ < 0)
            level_ = 0;
        setOpacityByte(int(std::lround(level_)));
    } else {
        timer1_.stop();
        level_ = kLoadedLevel;
    }
}
