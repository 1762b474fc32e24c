#include "weirs/core/ylproject.h"

#include "weirs/core/ylparams.h"

void writeYlProject(ProjectFileWriter& w, const YlProject& p, const QStringList& labels)
{
    writeWeirGridProject(w, p, labels);
}

bool readYlProject(ProjectFileReader& r, YlProject& p, QString* error)
{
    WeirGridLayout layout;
    layout.typeCount = yl::kWeirTypeCount;
    layout.secondCount = [](int type) { return int(yl::secondListItems(type).size()); };
    layout.secondName = [](int type) {
        return yl::weirTypeAt(type) == yl::WeirType::Wes ? QStringLiteral("墩型")
                                                          : QStringLiteral("断面型式");
    };
    layout.rowCount = [](int type, int) { return yl::rowCount(type); };
    return readWeirGridProject(r, layout, p, error);
}
