#include "weirs/core/weircoefproject.h"

#include "weirs/core/weircoefparams.h"

void writeWeirCoefProject(ProjectFileWriter& w, const WeirCoefProject& p, const QStringList& labels)
{
    writeWeirGridProject(w, p, labels);
}

bool readWeirCoefProject(ProjectFileReader& r, WeirCoefProject& p, QString* error)
{
    WeirGridLayout layout;
    layout.typeCount = wc::kWeirTypeCount;
    layout.secondCount = [](int type) { return int(wc::secondItems(type).size()); };
    layout.secondName = [](int type) { return wc::secondRowLabel(type); };
    layout.rowCount = [](int type, int second) { return wc::rowCount(type, second); };
    return readWeirGridProject(r, layout, p, error);
}
