// Every screen's controls at 4:3, 16:10, 16:9 and 21:9: each one shown, wholly on screen and
// clear of the others, so none hides another; each lock wholly on the tile it locks and each
// result screen's button on its board. Other decorations (medals, captions) are not listed.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/letterbox.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/camera.h"
#include "screens/screen_fixture.h"
#include "state/selectlevel.h"
#include "controls/changetexture.h"
#include "controls/multitouch.h"
#include "controls/steerworking.h"
#include "engine/gui/tween.h"
#include "truck/JControlledCar.h"
#include "truck/newsmoothfollow.h"

namespace {

// LEVEL1 is also checked driving (after Start), paused, and with its fail page shown.
enum class Level { open, driving, paused, failed };

using Within = std::vector<std::pair<const char*, const char*>>;  // an element and the one it lies on

struct ScreenCase {
    const char* scene;
    std::vector<const char*> controls;
    Level state = Level::open;
    Within within = {};
    int levelPlayed = 0;  // the run a result screen shows
};

const Within worldLocks = {{"lock2", "world2"}, {"lock3", "world3"}};
const Within levelLocks = {{"tilelock2", "tile2"}, {"tilelock3", "tile3"}, {"tilelock4", "tile4"},
                           {"tilelock5", "tile5"}, {"tilelock6", "tile6"}, {"tilelock7", "tile7"},
                           {"tilelock8", "tile8"}, {"tilelock9", "tile9"}, {"tilelock10", "tile10"}};

const std::vector<ScreenCase> screens = {
    {"hub", {"signingoogle"}},
    {"menu", {"newStart", "SettingsBtn", "Google", "menuTitle"}},
    {"settingsnew", {"mute", "home", "fb", "gplus"}},
    {"levelselectionpage", {"home"}},
    {"levelselectionpage 1",
     {"world1", "world2", "world3", "google", "home", "mgames", "facebook", "lBorad", "Achievements"},
     Level::open,
     worldLocks},
    {"world1",
     {"home", "tile1", "tile2", "tile3", "tile4", "tile5", "tile6", "tile7", "tile8", "tile9", "tile10"},
     Level::open,
     levelLocks},
    {"world2", {"home"}},
    {"world3", {"home"}},
    {"TruckSelection", {"home", "Nextbtn"}},
    {"Store", {"home", "moregames", "buyAllTrucks", "buyTrucksAndLevels", "buyNoAds"}},
    {"LEVEL1", {"pause", "soundbtn"}},
    {"LEVEL1", {"pause", "soundbtn", "GDrivee", "Gbrake", "Left", "Right", "Direct", "gear"}, Level::driving},
    {"LEVEL1", {"home", "mgames", "retry", "close"}, Level::paused},
    {"LEVEL1", {"replay", "homebtn", "mgamesbtn"}, Level::failed},
    {"levelcomplete",
     {"home", "retry", "nextlevel", "mgames"},
     Level::open,
     {{"home", "lcbox"}, {"retry", "lcbox"}, {"nextlevel", "lcbox"}, {"mgames", "lcbox"}},
     4},
    {"levelfail",
     {"home", "replay", "mgames"},
     Level::open,
     {{"home", "glassbreak"}, {"replay", "glassbreak"}, {"mgames", "glassbreak"}},
     4},
    // The leaderboard and achievements icons stand close beside home and sign-in, by design.
    {"Gamewin", {"home", "retry", "mgames", "fb", "google", "rateUs"}, Level::open, {}, 4},
};

// Whether two rectangles share more than `by` pixels both across and up.
bool overlap(const cv::ScreenRect& a, const cv::ScreenRect& b, float by) {
    const float dx = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const float dy = std::min(a.bottom + a.height, b.bottom + b.height) - std::max(a.bottom, b.bottom);
    return dx > by && dy > by;
}

const cv::ScreenSize sizes[] = {{1024, 768}, {1280, 800}, {1280, 720}, {1680, 720}};

// Opens the case's scene at the engine's screen size and brings it to its state.
void reach(ScreenTest& t, const ScreenCase& c, const std::function<void(int)>& frames,
           const std::function<void(const std::string&)>& open, const std::function<void(bool)>& startDriving) {
    (void)t;
    if (c.levelPlayed) JControlledCar::currentlevel = c.levelPlayed;
    // A level waits at Start with its goods loaded, as the level picker leaves it (with none
    // the goods rule puts its fail page over every control at once).
    selectlevel::armLevel(1);
    open(c.scene);
    if (c.state == Level::open) {
        frames(240);
    } else {
        startDriving(c.state == Level::paused);
        if (c.state == Level::failed) {
            JControlledCar::LevelFail();
            frames(2);
        }
    }
}

class LayoutTest : public ScreenTest, public ::testing::WithParamInterface<std::tuple<size_t, cv::ScreenSize>> {
protected:
    void reach(const ScreenCase& c) {
        ::reach(
            *this, c, [this](int n) { frames(n); }, [this](const std::string& s) { open(s); },
            [this](bool pause) { startDriving(pause); });
    }
    // The listed controls' rectangles, each checked shown, wholly on screen and clear of the
    // others, and each "within" pair one on the other.
    std::vector<std::pair<const char*, cv::ScreenRect>> checkedRects(const ScreenCase& c, float apart = 0.5f) {
        const cv::ScreenSize size = engine.screen();
        const float W = static_cast<float>(size.width), H = static_cast<float>(size.height);
        std::vector<std::pair<const char*, cv::ScreenRect>> rects;
        for (const char* name : c.controls) {
            cv::GameObject* o = object(name);
            EXPECT_TRUE(o && o->getComponent<cv::GuiTexture>()) << name;
            if (!o || !o->getComponent<cv::GuiTexture>()) continue;
            const cv::GuiTexture& e = *o->getComponent<cv::GuiTexture>();
            EXPECT_TRUE(e.shown()) << name;
            const cv::ScreenRect r = e.screenRect();
            EXPECT_TRUE(r.left >= -0.5f && r.bottom >= -0.5f && r.left + r.width <= W + 0.5f &&
                        r.bottom + r.height <= H + 0.5f)
                << name << " off screen at " << r.left << ' ' << r.bottom << ' ' << r.width << ' ' << r.height;
            for (const auto& [other, o2] : rects) {
                EXPECT_FALSE(overlap(r, o2, apart)) << name << " overlaps " << other;
            }
            rects.emplace_back(name, r);
        }
        auto rectOf = [&](const char* name) {
            cv::GameObject* o = object(name);
            const cv::GuiTexture* e = o ? o->getComponent<cv::GuiTexture>() : nullptr;
            return e && e->shown() ? std::optional(e->screenRect()) : std::nullopt;
        };
        for (const auto& [inner, outer] : c.within) {
            const auto i = rectOf(inner), o = rectOf(outer);
            EXPECT_TRUE(i && o) << inner << " or " << outer << " not shown";
            if (!i || !o) continue;
            EXPECT_TRUE(i->left >= o->left - 0.5f && i->bottom >= o->bottom - 0.5f &&
                        i->left + i->width <= o->left + o->width + 0.5f &&
                        i->bottom + i->height <= o->bottom + o->height + 0.5f)
                << inner << " at " << i->left << ' ' << i->bottom << ' ' << i->width << ' ' << i->height
                << " is not on " << outer << " at " << o->left << ' ' << o->bottom << ' ' << o->width << ' '
                << o->height;
        }
        return rects;
    }
};

TEST_P(LayoutTest, ControlsAreOnScreenAndApart) {
    const auto& [index, size] = GetParam();
    engine.screen() = size;
    reach(screens[index]);
    checkedRects(screens[index]);
}

// Laid out at 1280 x 800 and brought to its state, then resized: every control stands where
// and as large as the screen's own set-up puts it at the new size, on screen and apart, and a
// tap at its centre is a tap on it.
using ResizeTest = LayoutTest;

TEST_P(ResizeTest, AfterAResizeEveryControlIsWhereASetUpAtThatSizePutsIt) {
    const auto& [index, window] = GetParam();
    const ScreenCase& c = screens[index];
    const cv::Box box = cv::letterbox(window.width, window.height);
    const cv::ScreenSize size{box.width, box.height};
    // Tiles that touch on the page may share a pixel at 1080 rows.
    const float apart = 1;
    engine.screen() = size;
    reach(c);
    const auto fresh = checkedRects(c, apart);

    engine.screen() = {1280, 800};
    reach(c);
    engine.resizeScreen(size);
    frames(2);
    const auto resized = checkedRects(c, apart);
    ASSERT_EQ(resized.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        const cv::ScreenRect &a = resized[i].second, &b = fresh[i].second;
        EXPECT_NEAR(a.left, b.left, 0.5f) << fresh[i].first;
        EXPECT_NEAR(a.bottom, b.bottom, 0.5f) << fresh[i].first;
        EXPECT_NEAR(a.width, b.width, 0.5f) << fresh[i].first;
        EXPECT_NEAR(a.height, b.height, 0.5f) << fresh[i].first;
        const cv::vec2 centre = a.centre();
        EXPECT_TRUE(object(fresh[i].first)->getComponent<cv::GuiTexture>()->hitTest(centre)) << fresh[i].first;
    }
}

// Screens laid out on the 16:10 page fitted into the screen: at 4:3, 16:9 and 21:9 each listed
// element (none listed: every element one sees but the backdrop) stands on the page where a
// 16:10 screen shows it, in the same size; across the page only, for the menus, whose heights
// follow the screen's. A level is checked driving: its pause and sound buttons and its clock
// (the patch and its digits, listed as "label").
TEST_F(ScreenTest, PageLaidScreensKeepTheirLayoutOnThePageAtEveryAspect) {
    struct Case {
        const char* scene;
        std::vector<std::string> names;
        bool acrossOnly = false;
    };
    const Case cases[] = {{"levelcomplete", {}},
                          {"levelfail", {}},
                          {"Gamewin", {}},
                          {"levelselectionpage 1", {}, true},
                          {"settingsnew", {}, true},
                          {"TruckSelection", {"title"}, true},
                          {"world2", {"title"}, true},
                          {"LEVEL1", {"pause", "soundbtn", "timerpatch", "label"}, true}};
    auto layout = [&](const Case& c, cv::ScreenSize size) {
        engine.screen() = size;
        JControlledCar::currentlevel = 4;
        JControlledCar::timeseconds = 25;
        selectlevel::goodscount = 3;
        open(c.scene);
        if (std::string_view(c.scene).starts_with("LEVEL"))
            startDriving();
        else
            seconds(3);
        const float w = static_cast<float>(std::min(size.width, size.height * 8 / 5)), h = w * 5 / 8;
        const float left = (static_cast<float>(size.width) - w) / 2, bottom = (static_cast<float>(size.height) - h) / 2;
        std::vector<std::pair<std::string, cv::vec4>> out;
        for (const auto& o : engine.world().objects()) {
            const auto* e = o->getComponent<cv::GuiTexture>();
            const bool listed = c.names.empty() ? o->name() != "BG"
                                                : std::find(c.names.begin(), c.names.end(), o->name()) != c.names.end();
            if (!e || !e->shown() || e->color.w == 0 || !listed) continue;
            const cv::ScreenRect r = e->screenRect();
            out.emplace_back(o->name(),
                             cv::vec4((r.left - left) / w, (r.bottom - bottom) / h, r.width / w, r.height / h));
        }
        const bool labels = std::find(c.names.begin(), c.names.end(), "label") != c.names.end();
        for (const cv::GuiDrawCommand& d : cv::GuiSystem::current()->drawList())
            if (labels && d.kind == cv::GuiDrawKind::Label)
                out.emplace_back("label " + d.text, cv::vec4((d.rect.x - left) / w, 0, d.rect.width / w, 0));
        return out;
    };
    for (const Case& c : cases) {
        const auto design = layout(c, {1280, 800});
        EXPECT_GE(design.size(), c.names.empty() ? 5u : c.names.size()) << c.scene;
        for (cv::ScreenSize size : {cv::ScreenSize{1024, 768}, cv::ScreenSize{1280, 720}, cv::ScreenSize{1680, 720}}) {
            const auto seen = layout(c, size);
            ASSERT_EQ(seen.size(), design.size()) << c.scene;
            for (size_t i = 0; i < seen.size(); ++i)
                for (int k = 0; k < 4; k += c.acrossOnly ? 2 : 1)  // x, y, width, height
                    EXPECT_NEAR(seen[i].second[k], design[i].second[k], 0.005f)
                        << c.scene << " at " << size.width << "x" << size.height << ": " << seen[i].first;
        }
    }
}

// The gear lever and its knob are sized from the 16:10 page: the same shares of the page's
// width at every aspect (where they stand follows the screen, as the other driving controls do).
TEST_F(ScreenTest, TheGearLeverKeepsItsSizeOnThePageAtEveryAspect) {
    auto shares = [&](cv::ScreenSize size) {
        engine.screen() = size;
        open("LEVEL1");
        startDriving();
        const float page = static_cast<float>(std::min(size.width, size.height * 8 / 5));
        const cv::ScreenRect lever = element("gearset").screenRect(), knob = element("gear").screenRect();
        return cv::vec4(lever.width, lever.height, knob.width, knob.height) / page;
    };
    const cv::vec4 design = shares({1280, 800});
    for (const cv::ScreenSize size : sizes)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(shares(size)[k], design[k], 0.005f) << size.width << "x" << size.height << " side " << k;
}

// The hub's boxes and plates stand in 3D: each one's outline on the screen (the rectangle
// around its eight corners, once they have flown in and turned) is wholly on screen and clear
// of every other one's and of the sign-in button, so none hides another.
TEST_F(ScreenTest, TheHubsBoxesAndPlatesStandApartAtEveryAspect) {
    const char* names[] = {"BoxLevels",   "BoxShop", "BoxSettings",      "BoxMG",           "BoxHome",
                           "planegoogle", "planefb", "planeleaderboard", "planeachivements"};
    for (const cv::ScreenSize size : sizes) {
        engine.screen() = size;
        open("hub");
        seconds(3);
        const cv::Camera* camera = cv::Camera::main();
        ASSERT_TRUE(camera);
        std::vector<std::pair<std::string, cv::ScreenRect>> rects;
        for (const char* name : names) {
            ASSERT_TRUE(object(name)) << name;
            const cv::Transform& t = object(name)->transform();
            float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
            for (int corner = 0; corner < 8; ++corner) {
                const cv::vec3 local((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f);
                const cv::vec3 p = camera->worldToScreenPoint(t.transformPoint(local), size.width, size.height);
                left = std::min(left, p.x), right = std::max(right, p.x);
                bottom = std::min(bottom, p.y), top = std::max(top, p.y);
            }
            rects.emplace_back(name, cv::ScreenRect{left, bottom, right - left, top - bottom});
        }
        rects.emplace_back("signingoogle", element("signingoogle").screenRect());
        const std::string at = " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
        for (size_t i = 0; i < rects.size(); ++i) {
            const cv::ScreenRect& r = rects[i].second;
            EXPECT_TRUE(r.left >= 0 && r.bottom >= 0 && r.left + r.width <= static_cast<float>(size.width) &&
                        r.bottom + r.height <= static_cast<float>(size.height))
                << rects[i].first << " off screen" << at;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(r, rects[j].second, 0)) << rects[i].first << " overlaps " << rects[j].first << at;
        }
    }
}

// A resize in the middle of a run lays the level out again and changes nothing of the run:
// the clock, the push speed, the lever, the wheel's angle, the goods, and no tween starts.
TEST_F(ScreenTest, AResizeInARunningLevelKeepsTheRunAsItWas) {
    open("LEVEL1");
    startDriving();
    play("at 0 tap-object GDrivee\nat 0.5 key down RightArrow\nat 1 key down PageDown\nat 1 key up PageDown\n");
    seconds(2);
    const JControlledCar* truck = engine.world().findObjectOfType<JControlledCar>();
    ASSERT_TRUE(truck);
    struct Run {
        float clock, speed, wheel;
        bool lever;
        int goods;
        size_t tweens;
        cv::vec3 position;
    };
    auto now = [&] {
        return Run{newsmoothfollow::restSeconds, truck->speed,
                   steerworking::wheelAngle,     changetexture::swipegear,
                   selectlevel::goodscount,      engine.system<cv::TweenSystem>()->running(),
                   truck->transform().position()};
    };
    const Run before = now();
    ASSERT_GT(before.speed, 0);
    ASSERT_GT(before.wheel, 0);
    ASSERT_TRUE(before.lever);
    for (cv::ScreenSize size : {cv::ScreenSize{800, 600}, cv::ScreenSize{1920, 1080}, cv::ScreenSize{1280, 800}}) {
        engine.resizeScreen(size);
        const Run after = now();
        EXPECT_EQ(after.clock, before.clock);
        EXPECT_EQ(after.speed, before.speed);
        EXPECT_EQ(after.wheel, before.wheel);
        EXPECT_EQ(after.lever, before.lever);
        EXPECT_EQ(after.goods, before.goods);
        EXPECT_EQ(after.tweens, before.tweens);
        EXPECT_EQ(after.position, before.position);
    }
    frames(1);
    EXPECT_GT(steerworking::wheelAngle, before.wheel) << "the run goes on";
    EXPECT_TRUE(multitouch::right);
}

// Once a menu's intro has played, a resize moves its elements at once and starts no tween.
TEST_F(ScreenTest, AResizeReplaysNoIntro) {
    for (const char* scene : {"menu", "settingsnew", "levelcomplete", "TruckSelection"}) {
        JControlledCar::currentlevel = 4;
        open(scene);
        seconds(4);
        ASSERT_EQ(engine.system<cv::TweenSystem>()->running(), 0u) << scene;
        engine.resizeScreen({1024, 768});
        EXPECT_EQ(engine.system<cv::TweenSystem>()->running(), 0u) << scene;
        engine.resizeScreen({1280, 800});
    }
}

std::string caseName(const ::testing::TestParamInfo<LayoutTest::ParamType>& info) {
    const auto& [index, size] = info.param;
    std::string name = screens[index].scene;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    const char* states[] = {"", "_driving", "_paused", "_failed"};
    name += states[static_cast<int>(screens[index].state)];
    return name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Combine(::testing::Range<size_t>(0, screens.size()), ::testing::ValuesIn(sizes)),
                         caseName);

// Window sizes: 4:3, 16:9 and a portrait window (its game box 4:3, with bars above and below).
const cv::ScreenSize resizedWindows[] = {{800, 600}, {1920, 1080}, {720, 1280}};
INSTANTIATE_TEST_SUITE_P(Screens, ResizeTest,
                         ::testing::Combine(::testing::Range<size_t>(0, screens.size()),
                                            ::testing::ValuesIn(resizedWindows)),
                         caseName);

}  // namespace

// The world selection's world 2 lock lands on its button, a quarter of the way up the screen.
TEST_F(ScreenTest, TheWorldTwoLockEndsAtAQuarterOfTheHeight) {
    open("levelselectionpage 1");
    frames(240);
    cv::GameObject* lock = object("lock2");
    ASSERT_NE(lock, nullptr);
    EXPECT_FLOAT_EQ(lock->transform().position().y, 0.25f);
}
