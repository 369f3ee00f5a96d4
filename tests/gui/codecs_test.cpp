/*
 * Checks how GUI styles and skins are read from YAML. Each test passes a short document to
 * readInto, which runs the codec for the value's type and returns the errors collected on the way.
 * One test compares the values that arrive, the other the message for each malformed setting.
 */
#include "gui/gui_fixture.h"
#include "engine/gui/gui_codecs.h"

#include <yaml-cpp/yaml.h>

namespace {

// The type of value picks the codec. Problems are reported through the load context, so an empty
// result means the read raised no errors.
template <class T>
std::vector<std::string> readInto(T& value, const std::string& yaml) {
    cv::LoadContext ctx("style.yaml");
    cv::FieldCodec<T>::read(cv::DataNode(YAML::Load(yaml)), ctx, value);
    return ctx.errors();
}

TEST_F(GuiTest, StylesAndSkinsReadFromDataFiles) {
    // Must exist before the read, since the style finds its background by this name.
    const cv::Texture& panel = cv::Textures::solid("test.panel", 2, 2, {0, 0, 0, 1});
    cv::GuiStyle style;
    EXPECT_TRUE(readInto(style,
                         "{font: verdana, fontSize: 20, bold: true, textColor: [1, 0, 0, 1], "
                         "padding: [1, 2, 3, 4], background: test.panel, alignment: MiddleCenter}")
                    .empty());
    EXPECT_EQ(style.font, cv::Fonts::find("verdana"));
    EXPECT_EQ(style.fontSize, 20);
    EXPECT_TRUE(style.bold);
    EXPECT_EQ(style.textColor, cv::vec4(1, 0, 0, 1));
    // Padding is written left, right, top, bottom, so the fourth number lands here.
    EXPECT_FLOAT_EQ(style.padding.bottom, 4);
    EXPECT_EQ(style.background, &panel);
    EXPECT_EQ(style.alignment, cv::TextAnchor::MiddleCenter);

    cv::GuiSkin skin;
    EXPECT_TRUE(readInto(skin, "{window: {padding: [8, 8, 20, 8]}, label: {fontSize: 12}}").empty());
    EXPECT_FLOAT_EQ(skin.window.padding.top, 20);
    EXPECT_EQ(skin.label.fontSize, 12);
}

TEST_F(GuiTest, BadStyleSettingsAreErrors) {
    cv::GuiStyle style;
    const std::pair<const char*, const char*> cases[] = {
        {"{fontsize: 20}", "no setting \"fontsize\""},
        {"{alignment: Centre}", "unknown alignment \"Centre\""},
        {"{font: comic}", "no font named \"comic\" (content/fonts/comic.ttf)"},
        {"{padding: [1, 2]}", "expected [left, right, top, bottom]"},
        {"20", "expected a style as a map"},
    };
    for (const auto& [yaml, message] : cases) {
        const auto errors = readInto(style, yaml);
        // One mistake must give exactly one message, with no follow-on errors.
        ASSERT_EQ(errors.size(), 1u) << yaml;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
}

}  // namespace
