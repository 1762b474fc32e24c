// The project files of the open-channel window in both modes through the
// real window: every golden project and the window's own opens, saves back
// to the same bytes; a damaged or oversized file is refused by name and
// changes nothing.
#include "common/projectfilecheck.h"

#include "channels/core/mqflayout.h"
#include "channels/frmmqf.h"
#include "platform/core/mdlcal.h"

namespace {
class MqfProjectFiles : public ProjectFileTest<FrmMQF> {};
} // namespace

TEST_F(MqfProjectFiles, BothModesRoundTripAndRefuse)
{
    for (int mode : {mqf::UniformMode, mqf::ProfileMode}) {
        SCOPED_TRACE(mode);
        prepare();
        cal().ChannelMode = static_cast<int16_t>(mode);
        create(mode);
        checkProjectFiles(QStringLiteral("channels"), mqf::projectExtension(mode));
    }
}
