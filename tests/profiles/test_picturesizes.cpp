// The windows lay out the overlay pictures before drawing them (they are
// drawn when first shown), by the sizes these functions promise: a drawn
// picture of another size would be cut or leave a gap.
#include "platform/handbookpictures.h"
#include "profiles/bridgepictures.h"
#include "profiles/hdpictures.h"
#include "profiles/mffpictures.h"

#include <gtest/gtest.h>

TEST(OverlayPictures, DrawnAtTheSizeTheLayoutWasGiven)
{
    EXPECT_EQ(bridgeTablesPicture().size(), bridgeTablesPictureSize());
    EXPECT_EQ(hdSectionSketch().size(), hdSectionSketchSize());
    for (int form = 0; form < 4; ++form)
        EXPECT_EQ(mffFormDiagram(form).size(), mffFormDiagramSize()) << form;
    EXPECT_EQ(lowWeirPhiTable().size(), lowWeirPhiTableSize());
}
