// A fresh open-channel window in a given mode, on the common window fixture.
#pragma once

#include "channels/frmmqf.h"
#include "common/windowfixture.h"

#include <QPushButton>

class MqfWindow : public WindowTest<FrmMQF> {
protected:
    // The main window sets the shared mode cell and loads the window in
    // that mode; so does the test.
    void open(int mode)
    {
        prepare();
        cal().ChannelMode = static_cast<int16_t>(mode);
        create(mode);
        ASSERT_NE(grid, nullptr);
    }
    void clickTarget(int k) { clickRadio(QStringLiteral("Opt1(%1)").arg(k)); }
};
