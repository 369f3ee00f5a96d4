/*
 * Tests GUI texture elements: the rectangle they cover, the points that hit them, their draw
 * order, and how a scene file names their picture. Elements come from the fixture's helper or from
 * a YAML scene and are then queried directly, so only the test of destroyed elements runs a frame.
 * Positions are fractions of the screen while insets, rectangles and tap points are pixels from
 * the bottom left, so tests that compare pixels set the screen size first.
 */
#include "gui/gui_fixture.h"
#include "engine/core/log.h"

namespace {

// The inset holds an x and y offset, then a width and height to add. The position's z is depth and
// plays no part in the rectangle.
struct RectCase {
    cv::vec3 position;
    cv::vec3 scale;
    cv::vec4 inset;
    cv::ScreenRect expected;
};

TEST_F(GuiTest, ScreenRectangleFollowsPositionScaleAndInset) {
    engine.screen() = {1280, 800};
    // Left is x times the screen width, less half the scaled width, plus the inset's x. In the
    // third case that is 640 - 64 - 10 = 566, and the width is 128 + 30 = 158. Vertically it is
    // 400 - 40 + 20 = 380, with a height of 80 + 40 = 120.
    const RectCase cases[] = {
        // Zero scale: the lower-left corner sits on the viewport position.
        {{0.25f, 0.5f, 0}, {0, 0, 1}, {0, 0, 100, 50}, {320, 400, 100, 50}},
        // Scale adds fractions of the screen, centred on the position.
        {{0.5f, 0.5f, 0}, {0.5f, 0.25f, 1}, {0, 0, 0, 0}, {320, 300, 640, 200}},
        // Both, with a pixel offset.
        {{0.5f, 0.5f, 0}, {0.1f, 0.1f, 1}, {-10, 20, 30, 40}, {566, 380, 158, 120}},
        // Off-screen start positions of intro tweens.
        {{-0.5f, 1.2f, 0}, {0, 0, 1}, {0, 0, 64, 64}, {-640, 960, 64, 64}},
    };
    for (const RectCase& c : cases) {
        cv::GuiTexture& e = element("e", c.position, c.inset, c.scale);
        const cv::ScreenRect r = e.screenRect();
        EXPECT_FLOAT_EQ(r.left, c.expected.left);
        EXPECT_FLOAT_EQ(r.bottom, c.expected.bottom);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST_F(GuiTest, LeftAndBottomEdgesHitRightAndTopEdgesMiss) {
    engine.screen() = {1280, 800};
    cv::GuiTexture& e = element("button", {0.25f, 0.5f, 0}, {0, 0, 100, 50});  // 320..420 x 400..450
    // The rectangle is half-open, so of two buttons that share an edge only one takes a tap on it:
    // a neighbour starting at x = 420 gets that point, not this one.
    const std::pair<cv::vec2, bool> taps[] = {
        {{320, 400}, true},  {{320, 449.9f}, true}, {{419.9f, 400}, true},  {{370, 425}, true},
        {{420, 425}, false}, {{370, 450}, false},   {{319.9f, 425}, false}, {{370, 399.9f}, false},
    };
    for (const auto& [point, hit] : taps) EXPECT_EQ(e.hitTest(point), hit) << point.x << ", " << point.y;
}

TEST_F(GuiTest, ShownElementsDrawByDepthThenCreationOrder) {
    element("back", {0, 0, 0}, {0, 0, 1, 1});
    element("front", {0, 0, 5}, {0, 0, 1, 1});
    element("middleFirst", {0, 0, 2}, {0, 0, 1, 1});
    element("middleSecond", {0, 0, 2}, {0, 0, 1, 1});
    // An inactive object and a disabled component must both drop out. At depth 3 either would show
    // up between middleSecond and front if it were still listed.
    element("hidden", {0, 0, 3}, {0, 0, 1, 1}).gameObject().setActive(false);
    element("disabled", {0, 0, 3}, {0, 0, 1, 1}).enabled = false;

    std::vector<std::string> names;
    for (const cv::GuiTexture* e : gui->elementsInDrawOrder()) names.push_back(e->gameObject().name());
    // The list runs from back to front: front is created second but has the greatest depth, so it
    // comes last. The two at depth 2 keep their creation order.
    EXPECT_EQ(names, (std::vector<std::string>{"back", "middleFirst", "middleSecond", "front"}));
}

TEST_F(GuiTest, AModalPanelTakesTheTapsOfWhatItCoversAndNothingElse) {
    engine.screen() = {1000, 1000};
    cv::GuiTexture& under = element("under", {0, 0, 1}, {100, 100, 400, 400});  // 100..500
    // Equal depth is settled by creation order, so this element lies under the panel and
    // sameDepthLater lies over it.
    cv::GuiTexture& level = element("sameDepthEarlier", {0, 0, 2}, {100, 100, 400, 400});
    cv::GuiTexture& panel = element("panel", {0, 0, 2}, {200, 200, 200, 200});  // 200..400
    cv::GuiTexture& later = element("sameDepthLater", {0, 0, 2}, {100, 100, 400, 400});
    cv::GuiTexture& button = element("panelButton", {0, 0, 3}, {250, 250, 50, 50});
    panel.blocksTaps = true;
    struct Case {
        const cv::GuiTexture* element;
        cv::vec2 point;
        bool hit;
    };
    // A blocking panel takes taps only from elements drawn before it, and only inside its own
    // rectangle. The point (150, 150) is inside under but outside the panel's 200..400, so it
    // still hits.
    const Case cases[] = {
        {&under, {300, 300}, false}, {&level, {300, 300}, false}, {&under, {150, 150}, true},  // beside the panel
        {&panel, {300, 300}, true},  {&later, {300, 300}, true},  {&button, {260, 260}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.element->hitTest(c.point), c.hit) << c.element->gameObject().name() << " at " << c.point.x;
    // Blocking needs both a shown panel and the flag, so each is switched off in turn with the
    // other left on.
    panel.gameObject().setActive(false);
    EXPECT_TRUE(under.hitTest({300, 300})) << "a hidden panel blocks nothing";
    panel.gameObject().setActive(true);
    panel.blocksTaps = false;
    EXPECT_TRUE(under.hitTest({300, 300})) << "a panel that is not modal blocks nothing";
}

TEST_F(GuiTest, DestroyedElementsLeaveTheDrawOrder) {
    cv::GuiTexture& gone = element("gone", {0, 0, 0}, {0, 0, 1, 1});
    element("stays", {0, 0, 0}, {0, 0, 1, 1});
    ASSERT_EQ(gui->elementsInDrawOrder().size(), 2u);
    engine.world().destroy(gone.gameObject());
    // The frame lets the destruction take effect; the test does not claim that the element is gone
    // before it.
    frames(1);
    ASSERT_EQ(gui->elementsInDrawOrder().size(), 1u);
    EXPECT_EQ(gui->elementsInDrawOrder()[0]->gameObject().name(), "stays");
}

TEST_F(GuiTest, TapObjectPointIsTheCentreOfAShownElement) {
    engine.screen() = {1000, 500};
    cv::GuiTexture& e = element("home", {0.1f, 0.2f, 0}, {0, 0, 40, 20});
    // The lower-left corner is at (0.1 * 1000, 0.2 * 500) = (100, 100), and half of 40 by 20 on
    // top gives (120, 110).
    const auto point = engine.screenPointOf(e.gameObject());
    ASSERT_TRUE(point);
    EXPECT_FLOAT_EQ(point->x, 120);
    EXPECT_FLOAT_EQ(point->y, 110);
    e.gameObject().setActive(false);
    // A hidden element has no point at all, rather than its last one.
    EXPECT_FALSE(engine.screenPointOf(e.gameObject()));
}

TEST_F(GuiTest, SceneFilesNameTexturesByResourceName) {
    // Registered first, so that the name resolves when the scene loads.
    cv::Textures::solid("test.title", 8, 4, {1, 0, 0, 1});
    loadScene("Titles", R"(
objects:
  - name: title
    position: [0.3, 0.7, 2]
    components:
      - type: GuiTexture
        texture: test.title
        color: [1, 1, 1, 0]
        pixelInset: [0, 0, 256, 64]
)");
    const cv::GuiTexture* e = engine.world().find("title")->getComponent<cv::GuiTexture>();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->texture, nullptr);
    EXPECT_EQ(e->texture->name, "test.title");
    EXPECT_EQ(e->texture->width, 8);
    EXPECT_FLOAT_EQ(e->color.w, 0);
    EXPECT_FLOAT_EQ(e->pixelInset.z, 256);
    // The element's alpha is 0, yet it is still listed: a fully transparent element counts as
    // shown.
    ASSERT_EQ(gui->elementsInDrawOrder().size(), 1u);
}

TEST_F(GuiTest, AMissingOrBrokenPictureShowsAPlainRectangleAndNamesItsPlace) {
    engine.scenes().addScene("Shaky", R"(
objects:
  - name: title
    components:
      - type: GuiTexture
        texture: no-such-picture
        color: [0.2, 0.4, 0.6, 1]
)");
    // A missing picture is logged but must not make the scene fail to load.
    ASSERT_TRUE(engine.scenes().load("Shaky"));
    const cv::GuiTexture* title = engine.world().find("title")->getComponent<cv::GuiTexture>();
    ASSERT_NE(title->texture, nullptr);
    EXPECT_EQ(title->texture->width, 1);
    // The substitute is a single opaque white pixel.
    EXPECT_EQ(title->texture->pixels(), (std::vector<unsigned char>{255, 255, 255, 255}));
    bool named = false;
    for (const cv::LogLine& line : cv::Log::lines())
        named |= line.text.find(
                     "Shaky:6:18: no texture named \"no-such-picture\" (content/textures/no-such-picture.png); "
                     "drawn as a plain rectangle") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
