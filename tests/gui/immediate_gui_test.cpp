/*
 * Checks the immediate-mode GUI through the draw list it records. Tests hand a function to a
 * script component, run frames, and compare the recorded commands (kind, rectangle, style, image,
 * rotation) with worked values. The function runs later, inside the engine's GUI pass, so button
 * results go into captured variables that are read after the frames. A new pass starts the list
 * afresh, so what is read belongs to the latest pass. Pointer positions count from the bottom-left
 * and GUI rectangles from the top-left, which is why tests that press a button fix the screen size
 * first.
 */
#include <functional>

#include "support/alloc_counter.h"
#include "gui/gui_fixture.h"
#include "engine/gui/font.h"

namespace {

// Runs a function in every GUI pass.
struct GuiScript : cv::Behaviour {
    std::function<void(cv::GuiSystem&)> pass;
    void onGui() override {
        // The component is added before its function is assigned, and calling an empty
        // std::function would throw.
        if (pass) pass(*cv::GuiSystem::current());
    }
};

class ImmediateGuiTest : public GuiTest {
protected:
    // Stores the function without running it; it first runs in a later frame. Locals captured by
    // reference therefore have to stay alive for as long as the test runs frames.
    void onGui(std::function<void(cv::GuiSystem&)> pass) {
        engine.world().createObject("script").addComponent<GuiScript>().pass = std::move(pass);
    }
    const cv::GuiDrawList& list() const { return gui->drawList(); }
};

// Compares side by side so that a failure names the one that is off.
void expectRect(const cv::GuiRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(ImmediateGuiTest, EveryCallIsRecordedInOrderWithItsResolvedStyle) {
    const cv::Texture& star = cv::Textures::solid("test.star", 2, 2, {1, 1, 0, 1});
    cv::GuiStyle big;
    big.fontSize = 40;
    big.bold = true;
    big.textColor = {1, 0, 0, 1};
    onGui([&](cv::GuiSystem& g) {
        g.label({10, 20, 200, 30}, "Score: 5", big);
        // Set after the label, so the box carries blue while the label recorded before it keeps
        // the starting white.
        g.backgroundColor = {0, 0, 1, 1};
        g.box({0, 0, 50, 50});
        g.button({5, 6, 7, 8}, &star);
        g.drawTexture({1, 2, 3, 4}, &star);
    });
    frames(1);
    ASSERT_EQ(list().size(), 4u);
    const cv::GuiDrawCommand& label = list()[0];
    EXPECT_EQ(label.kind, cv::GuiDrawKind::Label);
    expectRect(label.rect, 10, 20, 200, 30);
    EXPECT_EQ(label.text, "Score: 5");
    EXPECT_EQ(label.style.fontSize, 40);
    EXPECT_TRUE(label.style.bold);
    // The style passed in names no font, so the recorded one must already have the default filled
    // in.
    EXPECT_EQ(label.style.font, cv::Fonts::find("verdana"));
    EXPECT_EQ(list()[1].kind, cv::GuiDrawKind::Box);
    EXPECT_EQ(list()[1].style.fontSize, cv::GuiStyle::defaultFontSize);
    EXPECT_EQ(list()[1].backgroundColor, cv::vec4(0, 0, 1, 1));
    EXPECT_EQ(list()[2].kind, cv::GuiDrawKind::Button);
    EXPECT_EQ(list()[2].image, &star);
    EXPECT_TRUE(list()[2].text.empty());
    EXPECT_EQ(list()[3].kind, cv::GuiDrawKind::Texture);
    EXPECT_EQ(list()[3].image, &star);
    // The second pass calls label before it sets blue again. A colour left over from the first
    // pass would show up in that label.
    frames(1);
    EXPECT_EQ(list().size(), 4u) << "each pass starts a fresh list";
    EXPECT_EQ(list()[1].backgroundColor, cv::vec4(0, 0, 1, 1));
    EXPECT_EQ(list()[0].backgroundColor, cv::vec4(1)) << "colours start afresh every pass";
}

TEST_F(ImmediateGuiTest, ButtonIsTrueOncePerPressThatBeginsInside) {
    engine.screen() = {800, 600};
    std::vector<bool> results;
    // Adds one result per pass, so the 3 + 1 + 1 + 1 + 1 frames below give the seven expected
    // entries.
    onGui([&](cv::GuiSystem& g) { results.push_back(g.button({100, 100, 50, 20}, "Go")); });
    // GUI (110, 110) is the point (110, 490) from the bottom-left.
    pointer->press({110, 490});
    frames(3);  // pressed, then held
    pointer->release();
    frames(1);
    pointer->press({10, 10});  // outside
    frames(1);
    pointer->release();
    frames(1);
    // In GUI terms this is (149.5, 119.5); the button spans 100 to 150 across and 100 to 120 down.
    pointer->press({149.5f, 480.5f});  // just inside the right and bottom edges
    frames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, false, false, false, true}));
}

TEST_F(ImmediateGuiTest, FirstButtonUnderThePressTakesIt) {
    engine.screen() = {800, 600};
    bool first = false, second = false;
    onGui([&](cv::GuiSystem& g) {
        // The results are gathered with |= because a tap may span several passes and a later false
        // must not wipe out a true. Unlike ||, it still calls the button when the variable is
        // already true.
        first |= g.button({0, 0, 100, 100}, "a");
        second |= g.button({50, 50, 100, 100}, "b");
    });
    // GUI (75, 75) lies in both buttons: a covers 0 to 100 and b covers 50 to 150 on both axes.
    tap({75, 525});
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(ImmediateGuiTest, AreasOffsetTheirContentAndTitledAreasDrawTheirStyle) {
    onGui([](cv::GuiSystem& g) {
        g.beginArea({100, 50, 300, 200}, "Round 1", g.skin().window);
        g.layoutLabel("Total time: 0:05.25");
        g.layoutLabel("Round time: 0:01.00");
        g.beginArea({10, 10, 50, 50});
        g.label({1, 2, 3, 4}, "inner");
        g.endArea();
        g.endArea();
        g.label({1, 2, 3, 4}, "outside");
    });
    frames(1);
    // The titled area records a box, the untitled one inside it records nothing: box, two layout
    // labels, "inner" and "outside" make five.
    ASSERT_EQ(list().size(), 5u);
    const cv::GuiStyle& window = gui->defaultSkin().window;
    EXPECT_EQ(list()[0].kind, cv::GuiDrawKind::Box);
    EXPECT_EQ(list()[0].text, "Round 1");
    expectRect(list()[0].rect, 100, 50, 300, 200);
    const cv::GuiRect& line1 = list()[1].rect;
    const cv::GuiRect& line2 = list()[2].rect;
    // Laid-out lines start inside the window style's padding and stack downwards without a gap.
    EXPECT_FLOAT_EQ(line1.x, 100 + window.padding.left);
    EXPECT_FLOAT_EQ(line1.y, 50 + window.padding.top);
    EXPECT_FLOAT_EQ(line1.width, 300 - window.padding.left - window.padding.right);
    EXPECT_GT(line1.height, 10);
    EXPECT_FLOAT_EQ(line2.y, line1.y + line1.height);
    // Offsets of nested areas add up, and padding does not move content placed by hand: 100 + 10 +
    // 1 = 111 and 50 + 10 + 2 = 62.
    expectRect(list()[3].rect, 111, 62, 3, 4);
    // After both endArea calls positions count from the screen's corner again.
    expectRect(list()[4].rect, 1, 2, 3, 4);
}

TEST_F(ImmediateGuiTest, AWrappedLayoutLabelTakesTheHeightOfItsLinesSoTheNextStartsBelowThem) {
    const std::string help =
        "Use left-right arrow keys to steer, up-down to accelerate, decelerate and space to brake.";
    onGui([&](cv::GuiSystem& g) {
        g.skin().label.wordWrap = true;
        g.skin().label.fontSize = 11;
        g.beginArea({0, 0, 128, 300}, "Controls:", g.skin().window);
        g.layoutLabel(help);
        g.layoutLabel("after");
        g.endArea();
    });
    frames(1);
    ASSERT_EQ(list().size(), 3u);
    const cv::GuiDrawCommand& wrapped = list()[1];
    const cv::Font& font = *wrapped.style.font;
    std::vector<std::string_view> lines;
    // Breaks the text again at the width left inside the label's padding, so the expected height
    // rests on the font's own line count. The lines are views into help, which outlives them.
    font.breakLines(help, 11, wrapped.rect.width - wrapped.style.padding.left - wrapped.style.padding.right, true,
                    lines);
    // With a single line the height check below would pass without any wrapping.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_FLOAT_EQ(wrapped.rect.height, static_cast<float>(lines.size()) * font.lineHeight(11) +
                                             wrapped.style.padding.top + wrapped.style.padding.bottom);
    EXPECT_FLOAT_EQ(list()[2].rect.y, wrapped.rect.y + wrapped.rect.height);
    // The title's text lies in the band above the first line.
    const cv::GuiDrawCommand& title = list()[0];
    // Rectangle and padding together bound the space left for the title's text, which must end
    // before the first laid-out line begins.
    EXPECT_FLOAT_EQ(title.rect.y + title.style.padding.top, 0);
    EXPECT_LE(title.rect.y + title.rect.height - title.style.padding.bottom, wrapped.rect.y);
}

TEST_F(ImmediateGuiTest, TurnsAboutAPivotAreRecordedAndRestored) {
    const cv::Texture& wheel = cv::Textures::solid("test.wheel", 2, 2, {1, 1, 1, 1});
    onGui([&](cv::GuiSystem& g) {
        const cv::GuiMatrix saved = g.matrix();
        g.rotateAroundPivot(-30, {150, 150});
        g.drawTexture({100, 100, 100, 100}, &wheel);
        g.setMatrix(saved);
        g.drawTexture({0, 0, 10, 10}, &wheel);
    });
    frames(1);
    ASSERT_EQ(list().size(), 2u);
    expectRect(list()[0].rect, 100, 100, 100, 100);
    // The rectangle is recorded unturned, with the angle and pivot beside it; (150, 150) is the
    // centre of the 100 x 100 square.
    EXPECT_NEAR(list()[0].rotation, -30, 1e-4);
    EXPECT_NEAR(list()[0].pivot.x, 150, 1e-3);
    EXPECT_NEAR(list()[0].pivot.y, 150, 1e-3);
    EXPECT_EQ(list()[1].rotation, 0);
}

TEST_F(ImmediateGuiTest, TurnsThatCancelLeaveAShiftedRectangle) {
    onGui([&](cv::GuiSystem& g) {
        g.rotateAroundPivot(90, {0, 0});
        // The later turn applies after the earlier one. The corner (0, 0) stays put under the
        // first, then swings from 10 left of the pivot to 10 below it, at (10, 10). The opposite
        // order would give (-10, 10).
        g.rotateAroundPivot(-90, {10, 0});
        g.label({0, 0, 5, 5}, "moved");
    });
    frames(1);
    ASSERT_EQ(list().size(), 1u);
    EXPECT_EQ(list()[0].rotation, 0);
    // Turning back about (10, 0) after turning about the origin shifts by (10, 10).
    EXPECT_NEAR(list()[0].rect.x, 10, 1e-4);
    EXPECT_NEAR(list()[0].rect.y, 10, 1e-4);
}

TEST_F(ImmediateGuiTest, ATurnedButtonIsHitWhereItShows) {
    engine.screen() = {400, 400};
    std::vector<bool> results;
    onGui([&](cv::GuiSystem& g) {
        g.rotateAroundPivot(90, {100, 100});
        // A 100 x 10 bar from the pivot to the right, turned to point down.
        if (g.button({100, 95, 100, 10}, "")) results.push_back(true);
    });
    tap({100, 400 - 150});  // GUI (100, 150): on the turned bar
    EXPECT_EQ(results.size(), 1u);
    tap({150, 400 - 100});  // GUI (150, 100): where the bar would be unturned
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ImmediateGuiTest, ScreenTextsAreMeasuredWithTheStyleFont) {
    cv::GuiStyle small, large;
    small.fontSize = 10;
    large.fontSize = 20;
    const cv::vec2 a = gui->textSize("Level 12", small);
    const cv::vec2 b = gui->textSize("Level 12", large);
    // Two sizes of zero would satisfy the doubling checks below, so the text must first have a
    // real width.
    EXPECT_GT(a.x, 20);
    EXPECT_NEAR(b.x, 2 * a.x, 0.5);
    EXPECT_NEAR(b.y, 2 * a.y, 0.5);
}

TEST_F(ImmediateGuiTest, PassWithFiftyLabelsAndThirtyElementsAllocatesNothingAfterTheFirstFrame) {
    for (int i = 0; i < 30; ++i)
        element("e" + std::to_string(i), {0.03f * i, 0.5f, static_cast<float>(i % 3)}, {0, 0, 20, 20});
    // The strings are built before the pass, so building them is not counted. The leading spaces
    // take them past the 15 characters libstdc++ stores inline, so a fresh copy would need the
    // heap and be counted.
    std::vector<std::string> texts;
    for (int i = 0; i < 50; ++i) texts.push_back("                  " + std::to_string(1000 * i));
    onGui([&](cv::GuiSystem& g) {
        for (int i = 0; i < 50; ++i) g.label({0, 10.0f * i, 200, 20}, texts[static_cast<size_t>(i)]);
        g.button({0, 0, 10, 10}, "b");
    });
    // These frames let buffers grow to their working size before the count is taken.
    frames(2);
    (void)gui->elementsInDrawOrder();  // the renderer asks every frame
    const long before = alloc_counter::count.load();
    for (int i = 0; i < 10; ++i) {
        frames(1);
        (void)gui->elementsInDrawOrder();
    }
    EXPECT_EQ(alloc_counter::count.load() - before, 0);
    EXPECT_EQ(list().size(), 51u);
}

}  // namespace
