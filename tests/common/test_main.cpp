// Common main of every test program: window tests need a QApplication, and
// tests run without a display. The windows meet a screen reader as in the
// program: the kit's accessibility factories are installed as the program's
// start installs them; a test program that builds the shell's or the
// calendar's widgets installs the program's whole list as well
// (common/readerinterfaces.h).
#include "platform/accessiblekit.h"
#include "platform/screenfit.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The weather page's browser (loaded from its plugin by the calendar
    // tests) cannot run its sandbox as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    installKitAccessibility();
    // Windows are tried on an ordinary desktop screen, not on the offscreen
    // platform's own 800x600 one; a test of a smaller screen sets its own.
    setAvailableAreaForTests(QRect(0, 0, 1920, 1080));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
