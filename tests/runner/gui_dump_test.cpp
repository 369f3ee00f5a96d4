/*
 * Checks the text list of what the GUI shows, first by calling printGuiDump on an engine in the
 * test, then by running the game binary with --dump-gui on a scene written to a temporary folder.
 * Draw calls come first, in the order they were made, and the shown elements after them, with
 * their places in pixels.
 */
#include <stb_image_write.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "app/gui_dump.h"
#include "game_binary.h"
#include "gui/gui_fixture.h"
#include "prefs/temp_dir.h"

namespace {

// Repeats the given drawing at each GUI pass, not once as the name suggests; the dump holds the
// last pass, so its lines appear a single time.
struct DrawOnce : cv::Behaviour {
    std::function<void(cv::GuiSystem&)> pass;
    void onGui() override { pass(*cv::GuiSystem::current()); }
};

TEST_F(GuiTest, DumpListsTheLastPassThenTheShownElements) {
    engine.screen() = {1280, 800};
    engine.world().createObject("hud").addComponent<DrawOnce>().pass = [](cv::GuiSystem& g) {
        // 800 / 22 and 1280 / 3 are integer divisions, hence the 36 and 426 in the dump.
        g.label({1280 / 2.04f, 800 / 22, 1280 / 3, 400}, "01:30");
        g.button({12.5f, 16, 160, 80}, &cv::Textures::solid("test.cam", 1, 1, {1, 1, 1, 1}));
        // Places inside the area count from its corner: the box at 1, 1 is listed at 101, 11.
        g.beginArea({100, 10, 50, 50});
        g.box({1, 1, 10, 10}, "say \"hi\"\nbye");
        g.endArea();
        const cv::GuiMatrix saved = g.matrix();
        g.rotateAroundPivot(-30.25f, {60, 60});
        g.drawTexture({10, 10, 100, 100}, nullptr);
        g.setMatrix(saved);
    };
    element("back", {0.1f, 0.2f, 0}, {0, 0, 64, 32}).color.w = 0.25f;
    // Its size is a tenth of the screen plus the inset, 128 + 10 by 80 + 10, and its corner lies
    // half the scaled part before the centre: 640 - 64 = 576 and 400 - 40 = 360.
    element("front", {0.5f, 0.5f, 2}, {0, 0, 10, 10}, {0.1f, 0.1f, 1});
    element("hidden", {0, 0, 1}, {0, 0, 10, 10}).gameObject().setActive(false);
    frames(1);

    std::ostringstream out;
    printGuiDump(engine, out);
    EXPECT_EQ(out.str(),
              "draw label 627.45 36 426 400 \"01:30\"\n"
              "draw button 12.5 16 160 80 \"\"\n"
              "draw box 101 11 10 10 \"say \\\"hi\\\"\\nbye\"\n"
              "draw texture 10 10 100 100 \"\" rot -30.25\n"
              "element back 128 160 64 32 0.25\n"
              "element front 576 360 138 90 1\n");
}

TEST(GuiDumpRun, TheRunnerPrintsElementsOfTheSceneAtExit) {
    TempDir content;
    std::filesystem::create_directories(content.file("scenes"));
    std::filesystem::create_directories(content.file("textures"));
    const unsigned char pixel[] = {255, 255, 255, 255};
    ASSERT_TRUE(stbi_write_png(content.file("textures/dumpbutton.png").c_str(), 1, 1, 4, pixel, 4));
    writeBytes(content.file("scenes/DumpMenu.yaml"), R"(
objects:
  - name: Btn_Play
    position: [0.4, 0.3, 1]
    scale: [0, 0, 1]
    components:
      - type: GuiTexture
        texture: dumpbutton
        pixelInset: [0, 0, 200, 100]
)");
    // A screen taller than 4:3 is letterboxed as a window is: 1000 x 1000 lays out as 1000 x 750.
    for (const auto& [screen, dump] : {std::pair{"1000x500", "element Btn_Play 400 150 200 100 1\n"},
                                       std::pair{"1000x1000", "element Btn_Play 400 225 200 100 1\n"}}) {
        const GameRun run = runGame("--headless --content " + content.file("") +
                                    " --scene DumpMenu --frames 3 --screen " + screen + " --prefs :memory: --dump-gui");
        EXPECT_EQ(run.status, 0) << run.err;
        // The whole output is compared, so nothing else may be printed. The heights are 0.3 * 500
        // = 150 and 0.3 * 750 = 225.
        EXPECT_EQ(run.out, dump) << screen;
    }
}

}  // namespace
