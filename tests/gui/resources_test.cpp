/*
 * Checks how pictures and fonts are found by name. The picture tests write PNG files into the
 * textures folder of a temporary content folder, point an engine at it with setContentDir(), and
 * look pictures up by file name without the extension. Sizes, pixels, addresses and log lines then
 * show what was loaded, refused or remembered. Pictures made in code with Textures::solid() share
 * the same lookup.
 */
#include <stb_image_write.h>

#include <fstream>

#include "gui/gui_fixture.h"
#include "engine/gui/font.h"
#include "prefs/temp_dir.h"

namespace {

TEST_F(GuiTest, PicturesLoadFromTheContentFolderByName) {
    TempDir content;
    std::filesystem::create_directories(content.file("textures"));
    // Six RGBA pixels with differing alphas. The white one with alpha 0 would come back black if
    // colours were multiplied by alpha on loading.
    const unsigned char pixels[] = {255, 0,   0,   255, 0,  255, 0,  128, 0,  0,  255, 255,
                                    255, 255, 255, 0,   10, 20,  30, 40,  50, 60, 70,  80};
    // The last argument is the length of a row in bytes: 3 pixels of 4 bytes.
    ASSERT_TRUE(stbi_write_png(content.file("textures/resources-test-tile.png").c_str(), 3, 2, 4, pixels, 12));
    ASSERT_TRUE(engine.scenes().setContentDir(content.file("")));

    const cv::Texture* tile = cv::Textures::find("resources-test-tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width, 3);
    EXPECT_EQ(tile->height, 2);
    EXPECT_EQ(tile->pixels(), std::vector<unsigned char>(std::begin(pixels), std::end(pixels)));
    EXPECT_EQ(cv::Textures::find("resources-test-tile"), tile) << "loaded once, same address";
    EXPECT_EQ(cv::Textures::find("resources-test-missing"), nullptr);
}

// Pictures are decoded when first drawn, so a file whose header is sound but whose body is
// cut short is found with its size and shows plain, with one error naming the file.
TEST_F(GuiTest, APictureCutShortKeepsItsSizeAndHasNoPixels) {
    TempDir content;
    std::filesystem::create_directories(content.file("textures"));
    const std::vector<unsigned char> pixels(16 * 8 * 4, 90);
    const std::string file = content.file("textures/resources-test-cut.png");
    ASSERT_TRUE(stbi_write_png(file.c_str(), 16, 8, 4, pixels.data(), 16 * 4));
    // The signature takes 8 bytes and the header chunk 25, so the size is readable by byte 33 and
    // the 7 bytes left over hold no complete chunk.
    std::filesystem::resize_file(file, 40);  // the signature and the header chunk
    ASSERT_TRUE(engine.scenes().setContentDir(content.file("")));
    const cv::Texture* cut = cv::Textures::find("resources-test-cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width, 16);
    EXPECT_EQ(cut->height, 8);
    EXPECT_TRUE(cut->pixels().empty());
    // Asking again must give the same empty result without a second error, which the count below
    // confirms.
    EXPECT_TRUE(cut->pixels().empty());
    int errors = 0;
    for (const cv::LogLine& line : cv::Log::lines())
        errors += line.text.find("resources-test-cut.png cannot be decoded") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

// A small file whose header claims a huge picture is refused before anything is decoded.
TEST_F(GuiTest, APictureOverTheSizeCapIsMissingWithOneLine) {
    TempDir content;
    std::filesystem::create_directories(content.file("textures"));
    const std::string file = content.file("textures/resources-test-huge.png");
    const std::vector<unsigned char> pixels(4 * 4 * 4, 90);
    ASSERT_TRUE(stbi_write_png(file.c_str(), 4, 4, 4, pixels.data(), 4 * 4));
    // The header chunk's width and height (its checksum is not read) say 16000 x 16000.
    std::fstream png(file, std::ios::in | std::ios::out | std::ios::binary);
    // Width and height follow the 8-byte signature, the 4-byte chunk length and the 4-byte chunk
    // type, so they start at byte 16.
    png.seekp(16);
    // PNG stores numbers with the high byte first: 0x3e80 is 62 * 256 + 128 = 16000. The cast is
    // needed because 0x80 does not fit a signed char, and braces refuse a narrowing constant.
    const char size[] = {0, 0, 0x3e, static_cast<char>(0x80), 0, 0, 0x3e, static_cast<char>(0x80)};
    png.write(size, sizeof size);
    // Closing writes out the buffered bytes before the engine opens the file.
    png.close();
    ASSERT_TRUE(engine.scenes().setContentDir(content.file("")));
    EXPECT_EQ(cv::Textures::find("resources-test-huge"), nullptr);
    // The refusal is remembered: two lookups leave one log line.
    EXPECT_EQ(cv::Textures::find("resources-test-huge"), nullptr);
    int lines = 0;
    for (const cv::LogLine& line : cv::Log::lines())
        lines += line.text.find("16000 x 16000 pixels") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Each engine keeps the pictures it loaded or made: the next one reads its own content folder,
// and a picture made in an engine is gone with it.
TEST_F(GuiTest, PicturesEndWithTheEngineThatLoadedThem) {
    TempDir first, second;
    // Both folders hold a picture of the same name, and its side, 3 or 5, tells which one was
    // read.
    for (const auto& [folder, side] : {std::pair{&first, 3}, std::pair{&second, 5}}) {
        std::filesystem::create_directories(folder->file("textures"));
        const std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4), 200);
        ASSERT_TRUE(stbi_write_png(folder->file("textures/resources-test-own.png").c_str(), side, side, 4,
                                   pixels.data(), side * 4));
    }
    for (const auto& [folder, side] : {std::pair{&first, 3}, std::pair{&second, 5}}) {
        // Ends with each turn of the loop, so the first engine is gone before the second asks for
        // the same name. A picture kept past its engine would show width 3 in the second turn.
        cv::Engine own;
        ASSERT_TRUE(own.scenes().setContentDir(folder->file("")));
        const cv::Texture* picture = cv::Textures::find("resources-test-own");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, side);
        cv::Textures::solid("test.made-in-own", 1, 1, {1, 1, 1, 1});
    }
    EXPECT_EQ(cv::Textures::find("test.made-in-own"), nullptr);
}

TEST_F(GuiTest, ReplacingAMadePictureKeepsItsAddress) {
    const cv::Texture& first = cv::Textures::solid("test.replaced", 1, 1, {1, 0, 0, 1});
    // Making a picture under a name already in use changes the existing one in place, so first now
    // refers to the 2 x 1 green picture as well.
    const cv::Texture& second = cv::Textures::solid("test.replaced", 2, 1, {0, 1, 0, 1});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.width, 2);
    // Byte 1 is the first pixel's green, which was 0 in the red picture.
    EXPECT_EQ(second.pixels()[1], 255);
    EXPECT_GT(second.revision, 0u);
}

TEST_F(GuiTest, VerdanaIsTheShippedBoldFontAndMeasuresText) {
    const cv::Font* font = cv::Fonts::find("verdana");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "verdana");
    EXPECT_EQ(cv::Fonts::defaultFont(), font);

    const float narrow = font->measure("iiii", 20).x;
    const float wide = font->measure("WWWW", 20).x;
    // Fails for a font whose letters all have the same width.
    EXPECT_GT(wide, 2 * narrow);
    EXPECT_NEAR(font->measure("Score", 40).x, 2 * font->measure("Score", 20).x, 0.01);
    EXPECT_FLOAT_EQ(font->measure("", 20).x, 0);

    const cv::vec2 twoLines = font->measure("Use Accelerometer \n For Steer", 20);
    EXPECT_FLOAT_EQ(twoLines.y, 2 * font->lineHeight(20));
    // The wider line sets the width, and the spaces beside the line break count towards it.
    EXPECT_FLOAT_EQ(twoLines.x, std::max(font->measure("Use Accelerometer ", 20).x, font->measure(" For Steer", 20).x));
    EXPECT_EQ(cv::Fonts::find("no-such-font"), nullptr);
}

}  // namespace
