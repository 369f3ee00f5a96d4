/*
 * Checks how GUI elements get their pixel size on screens of different shapes, and how they are
 * looked up by name. The fixture tests set the engine's screen size first, since the sizing
 * functions read it, then create an element and compare the pixelInset written back to it, which
 * holds x, y, width and height in that order. The guiControl tests instead read static values that
 * each calculation overwrites, so they must be checked before the next call.
 */
#include "base/guiControl.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "gui/gui_fixture.h"

namespace {

// With 300x120 on a 1280 page and a 480 target: the ratio is 300 / 120 = 2.5, the width 300 * 480
// / 1280 = 112.5, then 480 / 112.5, and last the ratio times that quotient.
TEST(guiControlTest, ButtoncalculationsRunsTheChainInOrder) {
    guiControl::buttoncalculations(300, 120, 1280, 480);
    EXPECT_FLOAT_EQ(guiControl::xval, 2.5f);
    EXPECT_FLOAT_EQ(guiControl::xdashval, 112.5f);
    EXPECT_FLOAT_EQ(guiControl::ydashval, 480 / 112.5f);
    EXPECT_FLOAT_EQ(guiControl::zval, 2.5f * (480 / 112.5f));
    // Every sizing overwrites the shared values.
    guiControl::buttoncalculations(64, 64, 1280, 480);
    EXPECT_FLOAT_EQ(guiControl::xval, 1);
    EXPECT_FLOAT_EQ(guiControl::xdashval, 24);
}

TEST(guiControlTest, XdashTakesTheProductFirst) {
    // In single precision (855 × 768) / 1366 is 480.702789, 855 × (768 / 1366) is 480.702759
    // and (855 / 1366) × 768 is 480.702820: only the product first gives the first.
    guiControl::xdashfun(855, 1366, 768);
    // Compared exactly, since EXPECT_FLOAT_EQ allows 4 units in the last place and the three
    // orders of calculation lie only one apart here.
    EXPECT_EQ(guiControl::xdashval, 480.702789f);
    EXPECT_NE(480.702789f, 480.702759f);
    EXPECT_NE(480.702789f, 480.702820f);
}

struct ScreenCase {
    int width, height;
    cv::vec2 authored;
    cv::vec2 expected;
};

class SizingTest : public GuiTest {};

// Up to 16:10 the screen width alone sizes; wider screens size by the 16:10 page of their height.
TEST_F(SizingTest, ReferenceSizingFollowsThePageWidth) {
    // 1024x768 is narrower than 16:10, so the scale is 1024 / 1280 = 0.8 and 200 becomes 160.
    // 2560x1200 is wider, so its page is 1200 * 1.6 = 1920 wide, the scale is 1.5 and 200 becomes
    // 300.
    const ScreenCase cases[] = {
        {1280, 800, {200, 100}, {200, 100}},   {1024, 768, {200, 100}, {160, 80}},
        {2560, 1600, {200, 100}, {400, 200}},  {1280, 720, {64, 80}, {57.6f, 72}},
        {2560, 1200, {200, 100}, {300, 150}},  {2560, 1440, {64, 80}, {115.2f, 144}},
        {960, 540, {128, 64}, {86.4f, 43.2f}}, {1680, 720, {96, 96}, {86.4f, 86.4f}},
    };
    for (const ScreenCase& c : cases) {
        engine.screen() = {c.width, c.height};
        cv::GuiTexture& e = element("button", {0, 0, 0}, {0, 0, c.authored.x, c.authored.y});
        referenceSizing(e);
        EXPECT_NEAR(e.pixelInset.z, c.expected.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(e.pixelInset.w, c.expected.y, 1e-3) << c.width << "x" << c.height;
        EXPECT_EQ(e.pixelInset.x, 0);
    }
}

TEST_F(SizingTest, ReferenceSizingKeepsTheGivenOffsetAndUsesTheScreensPageWidth) {
    // The screen is as wide as the 1500 passed in, so the scale is 1 and 300x150 stays; the
    // default page of 1280 would give about 352. The offset passed in replaces the authored 7, 7.
    engine.screen() = {1500, 1000};
    cv::GuiTexture& e = element("homebtn", {0, 0, 0}, {7, 7, 300, 150});
    referenceSizing(e, 1500, 480, {1500 / 1.62f, 12});
    EXPECT_FLOAT_EQ(e.pixelInset.x, 1500 / 1.62f);
    EXPECT_FLOAT_EQ(e.pixelInset.y, 12);
    EXPECT_NEAR(e.pixelInset.z, 300, 1e-3);
    EXPECT_NEAR(e.pixelInset.w, 150, 1e-3);
}

TEST_F(SizingTest, ABackdropOfTheWholePageCoversTheScreen) {
    // Plain scaling would leave gaps: 1024x640 on the 1024x768 screen and 1152x720 on the 1680x720
    // one. An element as large as the page takes the exact screen size instead.
    for (const cv::ScreenSize size : {cv::ScreenSize{1024, 768}, {1280, 800}, {1680, 720}}) {
        engine.screen() = size;
        cv::GuiTexture& e = element("bg", {0, 0, 0}, {0, 0, 1280, 800});
        referenceSizing(e);
        EXPECT_EQ(e.pixelInset, cv::vec4(0, 0, size.width, size.height)) << size.width << "x" << size.height;
    }
}

TEST_F(SizingTest, AnElementWithoutAnAuthoredSizeIsLeftAsItIs) {
    // One missing dimension is enough to skip the sizing, even with a width of 100.
    cv::GuiTexture& e = element("flat", {0, 0, 0}, {0, 0, 100, 0});
    referenceSizing(e);
    EXPECT_EQ(e.pixelInset, cv::vec4(0, 0, 100, 0));
    EXPECT_TRUE(cv::Log::contains("GUI element \"flat\" has no authored width or height"));
}

TEST_F(SizingTest, PageSizingStretchesWithTheScreen) {
    // Each axis scales by itself, without the 16:10 limit: 2560 / 1280 doubles the width while
    // 1200 / 800 makes the height 1.5 times as large.
    const ScreenCase cases[] = {
        {1280, 800, {640, 200}, {640, 200}},
        {2560, 1200, {640, 200}, {1280, 300}},
        {1920, 1080, {128, 80}, {192, 108}},
    };
    for (const ScreenCase& c : cases) {
        engine.screen() = {c.width, c.height};
        cv::GuiTexture& e = element("panel", {0, 0, 0}, {5, 5, 1, 1});
        // The size comes from the arguments and the offset is reset to 0, so nothing of the
        // authored 5, 5, 1, 1 survives.
        Sizer(e, c.authored.x, c.authored.y);
        EXPECT_EQ(e.pixelInset, cv::vec4(0, 0, c.expected.x, c.expected.y)) << c.width << "x" << c.height;
    }
}

TEST_F(SizingTest, DivIsWholePixelDivisionAndOverIsFloatingPoint) {
    engine.screen() = {1285, 803};
    // 1285 / 12 is 107.08 and 803 / 2 is 401.5; the fraction is dropped, not rounded.
    EXPECT_EQ(screenunits::Wdiv(12), 107.0f);
    EXPECT_EQ(screenunits::Hdiv(2), 401.0f);
    EXPECT_FLOAT_EQ(screenunits::Wover(1.75f), 1285 / 1.75f);
    EXPECT_FLOAT_EQ(screenunits::Hover(2), 401.5f);
}

TEST_F(SizingTest, AMissingElementIsLoggedWithScriptAndStep) {
    EXPECT_EQ(findElement("Levelcomplete", "set-up", "lcbox"), nullptr);
    EXPECT_TRUE(cv::Log::contains("Levelcomplete: set-up: no GUI element named \"lcbox\""));
    element("lcbox", {0, 0, 0}, {0, 0, 1, 1});
    EXPECT_NE(findElement("Levelcomplete", "set-up", "lcbox"), nullptr);
}

}  // namespace
