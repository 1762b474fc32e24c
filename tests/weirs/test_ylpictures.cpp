/*
 * Checks that each weir diagram comes out at the fixed diagram size with plenty of ink, that no
 * two diagrams are byte-identical, and that each of the three button icons carries at least a
 * little ink.
 */
#include "weirs/ylpictures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Counts pixels that are dark (gray below 128) and not fully transparent; a blank or transparent
// picture gives zero.
int inkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128 && qAlpha(img.pixel(x, y)) > 0)
                ++n;
    return n;
}

TEST(WeirPictures, EveryDiagramAndIconIsDrawnAndTheDiagramsDiffer)
{
    std::set<size_t> keys;
    for (int i = 0; i < yl::DiagramCount; ++i) {
        const QImage img = yl::diagramPicture(i);
        EXPECT_EQ(img.size(), QSize(yl::DiagramWidth, yl::DiagramHeight));
        EXPECT_GT(inkPixels(img), 500) << "diagram " << i;
        keys.insert(qHashBits(img.constBits(), size_t(img.sizeInBytes())));
    }
    // Equal pictures, or a hash collision, would leave fewer keys than diagrams.
    EXPECT_EQ(keys.size(), size_t(yl::DiagramCount));
    for (auto kind : {yl::IconKind::Diagram, yl::IconKind::Shapes, yl::IconKind::Compute})
        EXPECT_GT(inkPixels(yl::buttonIcon(kind)), 10);
}

}  // namespace
