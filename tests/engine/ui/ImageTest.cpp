// What a filled image shows: the drawer takes these answers as they are.
#include "UiFixture.h"

using namespace uitest;

// A quarter of 400 x 80 is 100 wide or 20 high. From the right edge that starts at 100 + 400 - 100
// = 400, and from the bottom, with y down, at 200 + 80 - 20 = 260. A radial fill keeps the whole
// rectangle, since a sector cannot be given as one.
TEST(ImageFill, FilledPartGrowsFromItsOrigin) {
    Image img;
    img.type = ImageType::Filled;
    img.fillAmount = 0.25f;
    const UiRect r{100, 200, 400, 80};  // screen pixels, y down
    struct Case {
        FillMethod method;
        int origin;
        UiRect expected;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {100, 200, 100, 80}}, {FillMethod::Horizontal, 1, {400, 200, 100, 80}},
        {FillMethod::Vertical, 0, {100, 260, 400, 20}},  // from the bottom: the lower quarter on screen
        {FillMethod::Vertical, 1, {100, 200, 400, 20}},   {FillMethod::Radial360, 0, r},
    };
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        EXPECT_TRUE(RectNear(img.FilledPart(r, true), c.expected)) << EnumToName(c.method) << " " << c.origin;
    }
    img.fillMethod = FillMethod::Vertical;
    img.fillOrigin = 0;
    EXPECT_TRUE(RectNear(img.FilledPart({0, 0, 10, 100}, false), {0, 0, 10, 25}))
        << "y up: the bottom is low y";

    img.fillAmount = 7;
    EXPECT_EQ(img.fill(), 1.0f);
    img.fillAmount = -1;
    EXPECT_EQ(img.fill(), 0.0f);
    // fillAmount is still -1 here, so the type alone makes the answer 1.
    img.type = ImageType::Simple;
    EXPECT_EQ(img.fill(), 1.0f) << "a simple image is always whole";

    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    img.fillAmount = 0.5f;
    img.fillOrigin = 2;  // top
    EXPECT_EQ(img.RadialStartDegrees(), 90.0f);
    // Half of 360 degrees, negative for clockwise; the direction changes only the sign.
    EXPECT_EQ(img.RadialSweepDegrees(), -180.0f) << "clockwise as seen";
    img.fillClockwise = false;
    EXPECT_EQ(img.RadialSweepDegrees(), 180.0f);
}

// The largest rectangle of the given width to height ratio is centred. Ratio 1 in 200 x 100 leaves
// 50 on each side, and ratio 2 in 100 x 200 leaves 75 above and below.
TEST(ImageFill, PreservedAspectIsCentredInTheRectangle) {
    EXPECT_TRUE(RectNear(Image::FitAspect({0, 0, 200, 100}, 1), {50, 0, 100, 100}));
    EXPECT_TRUE(RectNear(Image::FitAspect({0, 0, 100, 200}, 2), {0, 75, 100, 50}));
    EXPECT_TRUE(RectNear(Image::FitAspect({0, 0, 100, 200}, 0), {0, 0, 100, 200})) << "unknown aspect: as is";
}
