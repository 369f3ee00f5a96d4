#include <stb_image_write.h>

#include "gui/gui_fixture.h"
#include "platform/gui/font.h"
#include "prefs/temp_dir.h"

namespace {

TEST_F(GuiTest, PicturesLoadFromTheContentFolderByName) {
    TempDir content;
    std::filesystem::create_directories(content.file("textures"));
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255,
                                    255, 255, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80};
    ASSERT_TRUE(stbi_write_png(content.file("textures/resources-test-tile.png").c_str(), 3, 2, 4, pixels, 12));
    ASSERT_TRUE(engine.scenes().setContentDir(content.file("")));

    const cv::Texture* tile = cv::Textures::find("resources-test-tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 3);
    EXPECT_EQ(tile->height, 2);
    EXPECT_EQ(tile->pixels, std::vector<unsigned char>(std::begin(pixels), std::end(pixels)));
    EXPECT_EQ(cv::Textures::find("resources-test-tile"), tile) << "loaded once, same address";
    EXPECT_EQ(cv::Textures::find("resources-test-missing"), nullptr);
}

TEST_F(GuiTest, ReplacingAMadePictureKeepsItsAddress) {
    const cv::Texture& first = cv::Textures::solid("test.replaced", 1, 1, {1, 0, 0, 1});
    const cv::Texture& second = cv::Textures::solid("test.replaced", 2, 1, {0, 1, 0, 1});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.width, 2);
    EXPECT_EQ(second.pixels[1], 255);
    EXPECT_GT(second.revision, 0u);
}

TEST_F(GuiTest, VerdanaIsTheShippedBoldFontAndMeasuresText) {
    const cv::Font* font = cv::Fonts::find("verdana");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "verdana");
    EXPECT_EQ(cv::Fonts::defaultFont(), font);

    const float narrow = font->measure("iiii", 20).x;
    const float wide = font->measure("WWWW", 20).x;
    EXPECT_GT(wide, 2 * narrow);
    EXPECT_NEAR(font->measure("Score", 40).x, 2 * font->measure("Score", 20).x, 0.01);
    EXPECT_FLOAT_EQ(font->measure("", 20).x, 0);

    const cv::vec2 twoLines = font->measure("Use Accelerometer \n For Steer", 20);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * font->lineHeight(20));
    EXPECT_FLOAT_EQ(twoLines.x, std::max(font->measure("Use Accelerometer ", 20).x, font->measure(" For Steer", 20).x));
    EXPECT_EQ(cv::Fonts::find("no-such-font"), nullptr);
}

} // namespace
