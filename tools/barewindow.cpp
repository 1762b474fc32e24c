// A bare Qt Widgets window that quits as soon as it is up: the yardstick
// against which scripts/measure-startup.sh measures the program's start.
// With --text it also shows one line of Chinese text, which is what loading
// the fonts costs any window that has something to say.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 300);
    if (QApplication::arguments().contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("水力计算 万年历 天气预报"), &window);
    window.show();
    QTimer::singleShot(0, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    return app.exec();
}
