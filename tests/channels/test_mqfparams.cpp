// The open-channel parameter table against the layouts built from it: every
// row of every mode, target and section is a declared parameter, the
// reader's checks follow the declared ranges, and the project file keeps
// exactly the grid's rows.
#include "channels/core/mqflayout.h"
#include "channels/core/mqfparams.h"

#include <gtest/gtest.h>

namespace {

TEST(MqfParams, EveryLayoutRowIsADeclaredParameter)
{
    for (int mode : {mqf::UniformMode, mqf::ProfileMode}) {
        const ParamTable& t = mqf::params(mode);
        const int shapes = int(mqf::sectionItems(mode).size());
        const int targets = mode == mqf::UniformMode ? mqf::TargetCount : 1;
        for (int target = 0; target < targets; ++target)
            for (int index = 0; index < shapes; ++index) {
                if (mode == mqf::UniformMode && !mqf::sectionAllowed(target, index))
                    continue;
                if (mode == mqf::UniformMode && mqf::targetHidesSectionRow(target) && index != 0)
                    continue;
                const QStringList keys = mqf::rowKeys(mode, target, index);
                QStringList unique = keys;
                EXPECT_EQ(unique.removeDuplicates(), 0) << mode << " " << target << " " << index;
                for (const QString& k : keys)
                    EXPECT_TRUE(t.contains(k)) << k.toStdString();
                // The grid holds the section list and one row per key.
                EXPECT_EQ(mqf::sectionLayout(mode, index).rows, 1 + int(keys.size()))
                    << mode << " " << target << " " << index;
            }
    }
}

TEST(MqfParams, ReaderNeedsFollowTheDeclaredRanges)
{
    const ParamTable& u = mqf::params(mqf::UniformMode);
    EXPECT_EQ(mqf::needOf(u.at(QStringLiteral("Q"))), Need::Positive);
    EXPECT_EQ(mqf::needOf(u.at(QStringLiteral("m"))), Need::NonNegative);
    EXPECT_EQ(mqf::needOf(u.at(QStringLiteral("beta"))), Need::NonNegative);
    // Horizontal and adverse beds have profiles: any slope is read.
    EXPECT_EQ(mqf::needOf(mqf::params(mqf::ProfileMode).at(QStringLiteral("i"))), Need::Any);
}

TEST(MqfParams, SectionDefaultsDifferWhereTheShapeSaysSo)
{
    const Param& q = mqf::params(mqf::UniformMode).at(QStringLiteral("Q"));
    EXPECT_EQ(q.defaultFor(mqf::shapeVariant(0)), QStringLiteral("350"));
    EXPECT_EQ(q.defaultFor(mqf::shapeVariant(1)), QStringLiteral("100"));
    EXPECT_EQ(q.defaultFor(mqf::shapeVariant(6)), QStringLiteral("922.6"));
    const Param& L = mqf::params(mqf::ProfileMode).at(QStringLiteral("L"));
    EXPECT_EQ(L.defaultFor(mqf::shapeVariant(5)), QStringLiteral("360"));
    EXPECT_EQ(L.defaultFor(mqf::shapeVariant(4)), QStringLiteral("1000"));
}

}  // namespace
