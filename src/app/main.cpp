#include "shell/frmhydraulics.h"
#include "shell/readerinterfaces.h"
#include "platform/uifont.h"
#include "platform/uiservices.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <unistd.h>

namespace {

// For scripts/measure-startup.sh: with QUORBEL_MEASURE=start the program
// quits as soon as its main window is up, with QUORBEL_MEASURE=calendar after
// opening "万年历" from the help tree as well.
void quitWhenMeasured(FrmHydraulics* mainWindow)
{
    const QByteArray measure = qgetenv("QUORBEL_MEASURE");
    if (measure.isEmpty())
        return;
    QTimer::singleShot(0, mainWindow, [mainWindow, measure] {
        if (measure == "calendar") {
            if (QTreeWidgetItem* calendar = mainWindow->node(6, QStringLiteral("万年历")))
                mainWindow->TreeView6_NodeClick(calendar);
        }
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

// For tests that drive the program from outside (a screen reader's client
// over the accessibility bus): with QUORBEL_OPEN=<registered window name>
// that window opens once the main window is up, as its entry would open it.
// Several names, separated by spaces, open several windows; "name:mode"
// opens a window in that mode; "*" opens every registered window.
void openWhenAsked(FrmHydraulics* mainWindow)
{
    const QString asked = qEnvironmentVariable("QUORBEL_OPEN");
    if (asked.isEmpty())
        return;
    QTimer::singleShot(0, mainWindow, [asked] {
        const QStringList names = asked.trimmed() == QLatin1String("*")
                                      ? registeredWindowNames()
                                      : asked.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& name : names) {
            const qsizetype colon = name.indexOf(QLatin1Char(':'));
            if (colon < 0) {
                showWindow(name);
            } else if (QWidget* window = reloadWindowInMode(name.left(colon), name.mid(colon + 1).toInt())) {
                window->show();
            }
        }
    });
}

// For the tests that walk every window from outside (a screen reader's
// client over the accessibility bus): with QUORBEL_MODE_WINDOWS set, the
// program prints each registered window that opens in several modes with
// its modes, one a line ("FrmMQF 0 1"), and ends at once.
bool printedModeWindows()
{
    if (qEnvironmentVariableIsEmpty("QUORBEL_MODE_WINDOWS"))
        return false;
    registerAllWindows();
    QTextStream out(stdout);
    for (const QString& name : registeredWindowNames()) {
        const QList<int> modes = windowModes(name);
        if (modes.isEmpty())
            continue;
        out << name;
        for (int mode : modes)
            out << ' ' << mode;
        out << '\n';
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The weather page's browser (a plugin loaded when the page is first
    // asked for, which also makes the OpenGL context it shares) refuses to
    // run its sandbox as root, so only then is the sandbox turned off.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (printedModeWindows())
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorbel"));
    // Qt's standard dialogs and context menus in Chinese, like the rest.
    installQtChineseTexts(app);
    // Before any window: what a screen reader meets for each class.
    installReaderInterfaces();

    useChineseUiFont();

    // The main window ends the program; a calculator window closed while the
    // main window sits in the tray must not.
    QApplication::setQuitOnLastWindowClosed(false);
    registerAllWindows();

    auto* mainWindow = new FrmHydraulics;
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(mainWindow, &FrmHydraulics::shutdownComplete, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    mainWindow->show();
    quitWhenMeasured(mainWindow);
    openWhenAsked(mainWindow);
    return app.exec();
}
