// The calendar window: a small frameless, translucent tool window holding the
// calendar control and, over it, a weather page. The main window docks it
// against its own lower left corner and shows it from the help tree
// ("万年历" with the page hidden, "天气预报" with it shown). While the pointer
// is over it the window stays at opacity 220; once the pointer leaves, it
// fades out within two seconds (Timer1, 100 ms) and stays invisible until
// the next command.
//
// The weather page (`WebBrowser1`) is a plain panel until it is first shown:
// only then is the browser made (from the weather plugin, see
// weatherplugin.h) and the page loaded, once for the window's life. A page
// that cannot be loaded is tried once more; if that fails too, or the
// browser itself is not available, the panel says so in Chinese and the
// calendar works as before.
//
// The fade level is the window's own: the shared cell that also carries the
// wave period is never read here, so a wave computation cannot disturb it.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class CnCalendar;
class QLabel;
class WeatherBrowser;

class FrmCalendar : public QWidget {
    Q_OBJECT
public:
    // The weather page: a compact forecast page in Simplified Chinese.
    static QUrl weatherPage();
    // What the panel says when the page could not be loaded.
    static QString offlineNotice();

    explicit FrmCalendar(QWidget* parent = nullptr);

    // Where the pointer is, in screen pixels; tests inject their own.
    void setPointerSource(std::function<QPoint()> source) { pointer_ = std::move(source); }

    // A help-tree command has shown the window: the fade starts again from
    // level 200 (the main window calls this by name).
    Q_INVOKABLE void restartFade();

    // One tick of Timer1: the pointer test and the fade step.
    void Timer1_Timer();

    float fadeLevel() const { return level_; }
    // The window's opacity as a byte, 0 (invisible) to 255.
    int opacityByte() const { return opacity_; }
    QTimer* Timer1() { return &timer1_; }
    CnCalendar* calendar() const { return calendar_; }
    // The weather panel (`WebBrowser1`); the main window shows or hides it.
    QWidget* weatherPanel() const { return panel_; }
    // nullptr until the page is first shown, and where the browser is not
    // available.
    WeatherBrowser* browser() const { return browser_; }
    // The panel's own notice (hidden while there is nothing to say).
    QLabel* notice() const { return notice_; }
    int reloads() const { return reloads_; }
    int finishedLoads() const { return finishedLoads_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpacityByte(int value);
    void openWeatherPage();
    void onLoadFinished(bool ok);
    void showNotice(const QString& text);
    // While the page is shown the keys and a reader stay on it.
    void keepKeysOnPage(bool onPage);
    void focusPage();

    CnCalendar* calendar_ = nullptr;
    QWidget* panel_ = nullptr;
    QLabel* notice_ = nullptr;
    WeatherBrowser* browser_ = nullptr;
    // The calendar's Tab stops under the shown page, with their policies.
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> coveredFocus_;
    bool pageAsked_ = false;
    QTimer timer1_;
    std::function<QPoint()> pointer_;
    float level_ = 220;
    int opacity_ = 255;
    int reloads_ = 0;
    int finishedLoads_ = 0;
};
