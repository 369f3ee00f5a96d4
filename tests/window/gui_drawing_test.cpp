// The renderer's 2D layer in a real GL context: text of the immediate-mode GUI and
// turned pictures land where the draw list says.
#include <gtest/gtest.h>

#include <functional>

#include "app/game_setup.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/texture.h"
#include "engine/render/gl/window_renderer.h"
#include "window/gl_window_test.h"

namespace {

// Draws with the immediate-mode GUI in a real GL window and checks the pixels that come back. Each
// test stores its drawing in GuiCalls, which runs it from onGui during a frame; frames() then
// reads the picture into pixels_, and bright and brightIn look for white in it. The drawing must
// be set before the first frame, as calling an empty std::function throws.
class GuiCalls : public cv::Behaviour {
public:
    std::function<void(cv::GuiSystem&)> calls;
    void onGui() override { calls(*cv::GuiSystem::current()); }
};

class GuiDrawingTest : public GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // A skip or a failed assertion in the base set-up returns from that function only, so
        // without this check the lines below would use an engine that was never made.
        if (setUpStopped()) return;
        std::string error;
        ASSERT_TRUE(engine_->content().open(CV_CONTENT_DIR, error)) << error;
        engine_->addSystem(std::make_unique<cv::GuiSystem>(*engine_));
        renderer_ = &engine_->addSystem(std::make_unique<cv::WindowRenderer>(*engine_));
        calls_ = &engine_->world().createObject("Calls").addComponent<GuiCalls>();
    }
    bool bright(int x, int y) const {
        // GL rows start at the bottom while the GUI counts from the top, so y is flipped: y = 0
        // reads row 199.
        const unsigned char* p = &pixels_[static_cast<size_t>((H - 1 - y) * W + x) * 4];
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    // x1 and y1 are not included, so areas that share an edge count no pixel twice.
    int brightIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += bright(x, y);
        return n;
    }

    cv::WindowRenderer* renderer_ = nullptr;
    GuiCalls* calls_ = nullptr;
};

TEST_F(GuiDrawingTest, LabelTextIsDrawnInsideItsRectangle) {
    calls_->calls = [](cv::GuiSystem& gui) {
        cv::GuiStyle style = gui.skin().label;
        style.fontSize = 40;
        style.textColor = cv::vec4(1);
        style.alignment = cv::TextAnchor::MiddleCenter;
        gui.label({40, 50, 240, 60}, "WWW", style);
    };
    frames(1);
    ASSERT_EQ(renderer_->framesDrawn(), 1);
    EXPECT_GT(brightIn(40, 50, 280, 110), 600) << "the glyphs are drawn";
    // The label spans rows 50 to 110; 5 pixels of margin are left on both sides.
    EXPECT_EQ(brightIn(0, 0, W, 45) + brightIn(0, 115, W, H), 0) << "nothing outside the label's rows";
    EXPECT_EQ(brightIn(0, 0, 80, H) + brightIn(240, 0, W, H), 0) << "three W's of 40 px sit in the middle";
}

// A character the font cannot show draws nothing and takes no room: never a box or a "?".
TEST_F(GuiDrawingTest, ACharacterTheFontLacksDrawsNothing) {
    const char* const nothing[] = {"\t", "\x01\x1f", "\xc2\x85", "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x9a\x9a"};
    std::string text;
    // The text is captured by reference, so changing it below changes what the next frame draws.
    calls_->calls = [&text](cv::GuiSystem& gui) {
        cv::GuiStyle style = gui.skin().label;
        style.fontSize = 40;
        style.textColor = cv::vec4(1);
        style.alignment = cv::TextAnchor::MiddleCenter;
        gui.label({0, 50, W, 60}, text, style);
    };
    for (const char* t : nothing) {
        text = t;
        frames(1);
        EXPECT_EQ(brightIn(0, 0, W, H), 0) << "drawn for a text of " << text.size() << " bytes";
    }
    text = "AB";
    frames(1);
    // A copy, because the next frames() call overwrites pixels_.
    const std::vector<unsigned char> plain = pixels_;
    EXPECT_GT(brightIn(0, 0, W, H), 100);
    text = "A\tB";
    frames(1);
    // The text is centred, so a tab with any width would move both letters and the pictures would
    // differ.
    EXPECT_EQ(pixels_, plain) << "a tab between two letters draws as the two letters alone";
}

TEST_F(GuiDrawingTest, ATurnedPictureTurnsAboutItsPivot) {
    const cv::Texture& white = cv::Textures::solid("test white", 4, 4, cv::vec4(1));
    calls_->calls = [&white](cv::GuiSystem& gui) {
        gui.rotateAroundPivot(90, {160, 100});
        // The bar covers x 110 to 210 and y 90 to 110, centred on the pivot. Turned by 90 degrees
        // it covers x 150 to 170 and y 50 to 150, whichever way it turns, so (160, 60) is white
        // and (120, 100) is not.
        gui.drawTexture({110, 90, 100, 20}, &white);
    };
    frames(1);
    EXPECT_TRUE(bright(160, 60)) << "turned upright: above the pivot";
    EXPECT_TRUE(bright(160, 140)) << "and below it";
    EXPECT_FALSE(bright(120, 100)) << "no longer lying across";
    EXPECT_FALSE(bright(200, 100));
}

}  // namespace
