#include "calendar/frmcalendar.h"

#include "calendar/cncalendar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kWidth = 290;
constexpr int kHeight = 235;
constexpr int kRestOpacity = 220; // under the pointer
constexpr float kShownLevel = 200; // after a command or a tick with the pointer inside
constexpr float kLoadedLevel = 220;
constexpr float kFadeStep = 10;
} // namespace

QUrl FrmCalendar::weatherPage()
{
    return QUrl(QStringLiteral("https://weather.example.com/quorbel-2010"));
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

    // The weather page lies over the calendar and past the window's edges.
    browser_ = new QWebEngineView(this);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    browser_->setGeometry(-8, -2, 320, 271);
    browser_->setToolTip(QStringLiteral("点击查看更多天气"));
    browser_->raise();
    connect(browser_, &QWebEngineView::loadFinished, this, &FrmCalendar::onLoadFinished);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setParent(this);
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &FrmCalendar::Timer1_Timer);

    // Load: translucent at rest, and the page is fetched once per load,
    // whether it is shown or not.
    setOpacityByte(kRestOpacity);
    level_ = kLoadedLevel;
    browser_->load(weatherPage());
}

void FrmCalendar::onLoadFinished(bool ok)
{
    ++finishedLoads_;
    // A failed load is tried once more; the notice of that retry ends it.
    if (ok || reloads_ > 0)
        return;
    ++reloads_;
    browser_->reload();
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
