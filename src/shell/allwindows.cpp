// The program's windows, one line each. A new window adds its line here.
#include "shell/windowregistry.h"

#include "channels/frmmqf.h"

#include <QWidget>

void registerAllWindows()
{
    registerWindow(QStringLiteral("FrmMQF"), [] { return new FrmMQF; });
}
