// No text stands outside the panel it is written on, at 4:3, 16:10 and 21:9: the texts the
// GUI pass draws (measured as drawn, from the draw list) and the pictures that carry words,
// on the result screens, the pickers and the store. Pictures count by the pixels they cover.
#include <algorithm>

#include "engine/gui/gui_system.h"
#include "screens/screen_fixture.h"
#include "truck/JControlledCar.h"

namespace {

// GUI space: pixels from the top-left corner.
struct Box {
    float left, top, right, bottom;
};

Box boxOf(const cv::ScreenRect& r, float H) {
    return {r.left, H - r.bottom - r.height, r.left + r.width, H - r.bottom};
}

// The part of an element's rectangle its picture covers (the pixels not fully clear), as drawn.
Box shownBox(const cv::GuiTexture& e, float H) {
    const Box r = boxOf(e.screenRect(), H);
    const cv::Texture* t = e.texture;
    if (!t || t->pixels().empty()) return r;
    const std::vector<unsigned char>& px = t->pixels();
    int x0 = t->width, y0 = t->height, x1 = -1, y1 = -1;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x)
            if (px[(static_cast<size_t>(y) * static_cast<size_t>(t->width) + static_cast<size_t>(x)) * 4 + 3] > 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {r.left, r.top, r.left, r.top};
    const float sx = (r.right - r.left) / static_cast<float>(t->width),
                sy = (r.bottom - r.top) / static_cast<float>(t->height);
    return {r.left + static_cast<float>(x0) * sx, r.top + static_cast<float>(y0) * sy,
            r.left + static_cast<float>(x1 + 1) * sx, r.top + static_cast<float>(y1 + 1) * sy};
}

bool inside(const Box& inner, const Box& outer) {
    constexpr float slack = 0.5f;
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack && inner.top >= outer.top - slack &&
           inner.bottom <= outer.bottom + slack;
}

bool meets(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where the letters of a label or button stand: its text without the spaces around it, placed
// in the rectangle as the style's alignment places the whole text.
Box lettersOf(const cv::GuiDrawCommand& c, const cv::GuiSystem& gui) {
    const std::string& text = c.text;
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    const cv::GuiStyle& s = c.style;
    const cv::vec2 whole = gui.textSize(text, s), lead = gui.textSize(text.substr(0, first), s),
                   letters = gui.textSize(text.substr(first, last - first + 1), s);
    const float x = c.rect.x + s.padding.left, y = c.rect.y + s.padding.top;
    const float w = c.rect.width - s.padding.left - s.padding.right,
                h = c.rect.height - s.padding.top - s.padding.bottom;
    const int anchor = static_cast<int>(s.alignment);
    const float across = anchor % 3 == 0 ? 0.0f : anchor % 3 == 1 ? 0.5f : 1.0f;
    const float down = anchor / 3 == 0 ? 0.0f : anchor / 3 == 1 ? 0.5f : 1.0f;
    const float left = x + (w - whole.x) * across + lead.x, top = y + (h - whole.y) * down;
    return {left, top, left + letters.x, top + letters.y};
}

struct Scene {
    const char* name;
    const char* panel;                      // the element the GUI pass writes on; null: the screen
    std::vector<const char*> wordPictures;  // elements whose pictures carry words, on the same panel
    std::vector<const char*> keepClearOf;   // buttons no text may touch
};

const Scene scenes[] = {
    {"levelcomplete", "lcbox", {}, {"home", "retry", "nextlevel", "mgames"}},
    {"levelfail", "glassbreak", {"timeup"}, {"home", "replay", "mgames"}},
    {"Gamewin", nullptr, {"rateUs", "google"}, {"home", "retry", "mgames", "fb", "google", "rateUs"}},
    {"levelselectionpage 1", "innerbox", {"title", "leveltext", "world1", "world2", "world3"}, {}},
    {"levelselectionpage", nullptr, {}, {}},
    {"world1", nullptr, {"title", "tile1", "tile10"}, {}},
    {"world2", nullptr, {}, {}},
    {"Store",
     nullptr,
     {"storetitle", "trucks", "levels", "Noads", "buyAllTrucks", "buyTrucksAndLevels", "buyNoAds"},
     {}},
};

class TextFitTest : public ScreenTest, public ::testing::WithParamInterface<std::tuple<size_t, cv::ScreenSize>> {};

TEST_P(TextFitTest, NoTextStandsOutsideItsPanel) {
    const auto& [index, size] = GetParam();
    const Scene& s = scenes[index];
    engine.screen() = size;
    JControlledCar::currentlevel = 4;  // a finished run of level 4, 25 s, 3 goods; the reason of a fail
    JControlledCar::timeseconds = 25;
    selectlevel::goodscount = 3;
    open(s.name);
    frames(240);  // the intros are over
    const float W = static_cast<float>(size.width), H = static_cast<float>(size.height);
    const Box screenBox{0, 0, W, H};
    const Box panel = s.panel ? shownBox(element(s.panel), H) : screenBox;
    for (const char* name : s.wordPictures) {
        EXPECT_TRUE(inside(shownBox(element(name), H), panel))
            << name << " outside " << (s.panel ? s.panel : "the screen");
    }
    const cv::GuiSystem& gui = *cv::GuiSystem::current();
    for (const cv::GuiDrawCommand& c : gui.drawList()) {
        if (c.text.find_first_not_of(' ') == std::string::npos) continue;
        const Box letters = lettersOf(c, gui);
        EXPECT_TRUE(inside(letters, panel)) << "\"" << c.text << "\" outside " << (s.panel ? s.panel : "the screen");
        for (const char* button : s.keepClearOf) {
            const cv::GameObject* o = object(button);
            if (!o || !o->activeInHierarchy()) continue;
            EXPECT_FALSE(meets(letters, shownBox(element(button), H))) << "\"" << c.text << "\" touches " << button;
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, cv::ScreenSize>>& info) {
    std::string name = scenes[std::get<0>(info.param)].name;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    const cv::ScreenSize s = std::get<1>(info.param);
    return name + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(scenes)),
                                            ::testing::Values(cv::ScreenSize{1024, 768}, cv::ScreenSize{1280, 800},
                                                              cv::ScreenSize{1680, 720})),
                         caseName);

}  // namespace
