// The menu, picker, showroom and store screens on the game's own scenes, headless, with the
// stored progress and the outside services set up as each case needs.
#include <algorithm>
#include <map>

#include "menus/AdTimer.h"
#include "menus/GPlus.h"
#include "menus/SelectCar.h"
#include "menus/links.h"
#include "engine/gui/gui_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/mesh_components.h"
#include "engine/services/desktop_services.h"
#include "engine/services/test_services.h"
#include "screens/screen_fixture.h"
#include "menus/level_picker.h"
#include "state/Loading.h"
#include "state/gameEnum.h"
#include "state/selectlevel.h"

namespace {

// Looks the store up on every call. Several tests swap it with setCurrent between cases, and a
// reference kept from before the swap would no longer name the current store.
cv::PrefStore& store() { return cv::PrefStore::current(); }

// A test first sets up stored progress and services, then opens a scene, because the screens are
// checked for what they make of that state on opening. Service calls are not watched directly: the
// test services write them to the log, and readCalls() picks them out of it.
class MenuTest : public ScreenTest {
protected:
    // The installed services are global, so an empty set replaces them here; otherwise the
    // scriptable ones would last into the next test.
    ~MenuTest() override { cv::services::install({}); }

    // The scriptable services, advanced with the run as the runner's --services test does.
    void testServices(cv::TestServiceScript script) {
        Options options;
        options.testServices = TestServicesOption{script.readyAt, script.loaded};
        installServices(engine, options);
    }
    // Counts exact matches in what the last readCalls() collected, so call that first; a call
    // logged since then is not included.
    size_t count(const std::string& call) const {
        return static_cast<size_t>(std::count(recorded_.begin(), recorded_.end(), call));
    }
    const std::vector<std::string>& installedCalls() const { return recorded_; }
    // Reads the calls the test services logged so far, in order.
    void readCalls() {
        // Rebuilds the list from the whole log, so reading twice does not double a call. Clearing
        // the log in between loses the earlier calls. The 14 dropped characters are the length of
        // the prefix "test service: ".
        recorded_.clear();
        for (const cv::LogLine& line : cv::Log::lines())
            if (line.text.starts_with("test service: ")) recorded_.push_back(line.text.substr(14));
    }
    bool shown(const char* name) { return element(name).shown(); }
    // A scene holding only a +1 button, with the scriptable services.
    GPlus* openPlusOne() {
        testServices({});
        engine.scenes().addScene("plus one", "objects:\n  - {name: G, components: [{type: GPlus}]}\n");
        open("plus one");
        return GPlus::Instance();
    }

    std::vector<std::string> recorded_;
};

// --- truck selection ---

TEST_F(MenuTest, TrucksAreGrantedByTheUnlockedLevelsAtTheNextVisit) {
    // The four strings stand for trucks 2 to 5, which are granted from 3, 5, 7 and 9 unlocked
    // levels on. With 6 levels, for example, trucks 2 and 3 are "true" and the other two "false".
    struct Case {
        int levels;  // -1: no stored key
        const char* keys[4];
    };
    const Case cases[] = {
        {-1, {"false", "false", "false", "false"}}, {2, {"false", "false", "false", "false"}},
        {3, {"true", "false", "false", "false"}},   {4, {"true", "false", "false", "false"}},
        {5, {"true", "true", "false", "false"}},    {6, {"true", "true", "false", "false"}},
        {7, {"true", "true", "true", "false"}},     {8, {"true", "true", "true", "false"}},
        {9, {"true", "true", "true", "true"}},      {15, {"true", "true", "true", "true"}},
    };
    for (const Case& c : cases) {
        // A grant is stored and never withdrawn, so a row needs a fresh store; otherwise the
        // trucks freed by one row would still be free in the next.
        cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
        if (c.levels >= 0) store().setInt(gameEnum::LevelsUnlocked, c.levels);
        EXPECT_FALSE(store().hasKey(gameEnum::Truck2UnLocked));
        open("TruckSelection");
        const std::string* keys[] = {&gameEnum::Truck2UnLocked, &gameEnum::Truck3UnLocked, &gameEnum::Truck4UnLocked,
                                     &gameEnum::Truck5UnLocked};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(store().getString(*keys[i]), c.keys[i]) << c.levels << " truck " << i + 2;
        // The showroom writes keys for trucks 2 to 5 only, even at 15 levels.
        EXPECT_FALSE(store().hasKey(gameEnum::Truck6UnLocked));
    }
}

TEST_F(MenuTest, OnlyExactlyTrueFreesATruckAndAGrantIsNeverTakenBack) {
    store().setString(gameEnum::Truck2UnLocked, "True");
    store().setString(gameEnum::Truck3UnLocked, "true");  // granted before, whatever the levels say now
    store().setInt(gameEnum::Truck4UnLocked, 1);          // a stored key of the wrong kind counts as absent
    open("TruckSelection");
    EXPECT_EQ(store().getString(gameEnum::Truck2UnLocked), "True");
    EXPECT_EQ(store().getString(gameEnum::Truck3UnLocked), "true");
    // The array counts from 0, with the truck that needs no key first: trucks[1] is truck 2, whose
    // stored "True" has the wrong case, trucks[2] is truck 3 and trucks[3] is truck 4.
    EXPECT_FALSE(SelectCar::unlocked(SelectCar::trucks[1]));
    EXPECT_TRUE(SelectCar::unlocked(SelectCar::trucks[2]));
    EXPECT_FALSE(SelectCar::unlocked(SelectCar::trucks[3]));
    EXPECT_TRUE(SelectCar::unlocked(SelectCar::trucks[0]));

    // Truck 2 in front shows its lock; tapping it opens the store at once, no level is started.
    seconds(1);
    tapOn("Nextbtn");
    seconds(1.5f);
    EXPECT_TRUE(shown("lockTruck2"));
    EXPECT_TRUE(shown("UnLockText2"));
    EXPECT_FALSE(shown("lockTruck3"));
    play("at 0 tap 640 420\n");
    frames(2);
    EXPECT_EQ(scene(), "Store");
    EXPECT_FALSE(SelectCar::selectedbike);
}

TEST_F(MenuTest, FourNextsShowTruckFiveAndAFifthChangesNothing) {
    open("TruckSelection");
    cv::GameObject& trucks = *object("Trucks");
    frames(1);
    EXPECT_FALSE(shown("Prevbtn"));
    for (int i = 0; i < 4; ++i) {
        tapOn("Nextbtn");
        seconds(0.3f);
    }
    seconds(1.5f);
    EXPECT_FLOAT_EQ(trucks.transform().position().x, -122);
    EXPECT_FALSE(shown("Nextbtn"));
    EXPECT_TRUE(shown("Prevbtn"));
    EXPECT_TRUE(shown("lockTruck5"));
    // The hidden button's rectangle can still be read, so the tap lands exactly where the button
    // would be. The strip's place and the click count must both stay as they were.
    const cv::ScreenRect next = element("Nextbtn").screenRect();
    play("at 0 tap " + std::to_string(next.centre().x) + " " + std::to_string(next.centre().y) + "\n");
    seconds(1.5f);
    EXPECT_FLOAT_EQ(trucks.transform().position().x, -122);
    EXPECT_EQ(engine.world().findObjectOfType<SelectCar>()->clickCount, 4);
    tapOn("Prevbtn");
    seconds(1.5f);
    // One step is 32 units, from -122 to -90.
    EXPECT_FLOAT_EQ(trucks.transform().position().x, -90);
}

TEST_F(MenuTest, ShowroomTrucksAreTheirTemplatesLookWithoutTheirWorkings) {
    open("TruckSelection");
    // What a tree of objects looks like: each drawn object's mesh and colour, in any order.
    auto look = [](cv::GameObject& root) {
        // A multiset keeps duplicates, so two equal parts on one side do not match a single one on
        // the other, while the order of the children makes no difference.
        std::multiset<std::string> out;
        // A lambda held in auto cannot call itself by name; the std::function gives the walk a
        // name to recurse through.
        std::function<void(cv::GameObject&)> walk = [&](cv::GameObject& o) {
            if (auto* r = o.getComponent<cv::MeshRenderer>(); r && o.getComponent<cv::MeshFilter>())
                out.insert(o.name() + " " + o.getComponent<cv::MeshFilter>()->mesh + " " +
                           cv::FieldCodec<cv::vec4>::write(r->color) + " " + r->texture);
            for (cv::Transform* child : o.transform().children()) walk(child->gameObject());
        };
        walk(root);
        return out;
    };
    for (const SelectCar::Truck& truck : SelectCar::trucks) {
        cv::GameObject& model = *object(truck.model);
        ASSERT_EQ(model.transform().childCount(), 1) << truck.model;
        cv::GameObject& shown = model.transform().child(0)->gameObject();
        EXPECT_EQ(shown.name(), truck.templateName);
        // A fresh instance of the template, put 50 units below the origin, serves as the model for
        // the comparison.
        cv::GameObject* copy = engine.scenes().instantiate(truck.templateName, {0, -50, 0}, {1, 0, 0, 0});
        ASSERT_TRUE(copy);
        EXPECT_EQ(look(shown), look(*copy)) << truck.model;
        // Two empty looks would also be equal, so this makes sure that there was something to
        // compare.
        EXPECT_GT(look(shown).size(), 5u);
        // The look compares only drawn parts and would miss a script or a body left on the
        // showroom truck. This second walk therefore rejects every component that is not a mesh
        // filter or a renderer.
        std::function<void(cv::GameObject&)> onlyLook = [&](cv::GameObject& o) {
            for (const auto& c : o.components())
                EXPECT_TRUE(dynamic_cast<cv::MeshFilter*>(c.get()) || dynamic_cast<cv::MeshRenderer*>(c.get()))
                    << o.name() << " in " << truck.model;
            for (cv::Transform* child : o.transform().children()) onlyLook(child->gameObject());
        };
        onlyLook(shown);
        engine.world().destroy(*copy);
        frames(1);
    }
}

TEST_F(MenuTest, TheArrowStripScrollsItsPictureWithTheGameClock) {
    struct Case {
        const char* flags;
        cv::vec2 direction;  // where the offset goes per second of game time at speed 1
    };
    const Case cases[] = {
        {"", {1, 0}},
        {"ToLeft: true", {-1, 0}},
        {"front: true", {0, 1}},
        {"front: true, backward: true", {0, -1}},
        {"front: true, ToLeft: true", {0, 1}},  // ToLeft only turns the sideways scroll round
    };
    for (const Case& c : cases) {
        // The strip starts at an offset of 0.25, 0.75. These odd values show which axis is
        // scrolled and which is left where the scene put it.
        engine.scenes().addScene("strip", std::string("objects:\n  - name: strip\n    components:\n"
                                                      "      - {type: MeshRenderer, offset: [0.25, 0.75]}\n"
                                                      "      - {type: ArrowPanelAnimation, AnimationSpeed: 2, ") +
                                              c.flags + "}\n");
        open("strip");
        seconds(1);
        const auto* renderer = object("strip")->getComponent<cv::MeshRenderer>();
        // Reads the engine's own clock instead of assuming one second, since the offset follows
        // game time. The speed is 2, so a clock at 1 s gives an offset of 2.
        const float moved = static_cast<float>(engine.clock().time()) * 2;
        // The scrolled axis is the direction times the distance alone: the starting offset is
        // replaced, not added to. The other axis keeps its start.
        const cv::vec2 expected = cv::vec2(c.direction.x == 0 ? 0.25f : c.direction.x * moved,
                                           c.direction.y == 0 ? 0.75f : c.direction.y * moved);
        EXPECT_NEAR(renderer->offset.x, expected.x, 0.05f) << c.flags;
        EXPECT_NEAR(renderer->offset.y, expected.y, 0.05f) << c.flags;
    }
    // The showroom carries one.
    open("TruckSelection");
    seconds(0.5f);
    EXPECT_NE(object("arrow strip")->getComponent<cv::MeshRenderer>()->offset.x, 0);
}

TEST_F(MenuTest, AnArrowStripWithoutItsMaterialSaysSoOnceAndMovesNothing) {
    engine.scenes().addScene("strips",
                             "objects:\n"
                             "  - {name: bare, components: [{type: ArrowPanelAnimation}]}\n"
                             "  - {name: second material, components: [{type: MeshRenderer}, "
                             "{type: ArrowPanelAnimation, indexValue: 1}]}\n");
    open("strips");
    seconds(1);
    // Compares whole lines, so the result counts just this message. A full second of frames has
    // run by now, and a complaint repeated in each frame would give far more than 1.
    auto times = [](const std::string& text) {
        return std::count_if(cv::Log::lines().begin(), cv::Log::lines().end(),
                             [&](const cv::LogLine& line) { return line.text == text; });
    };
    EXPECT_EQ(times("ArrowPanelAnimation: scroll: \"bare\" has no MeshRenderer"), 1);
    EXPECT_EQ(times("ArrowPanelAnimation: scroll: \"second material\" has no material 1"), 1);
    EXPECT_EQ(object("second material")->getComponent<cv::MeshRenderer>()->offset, cv::vec2(0.0f));
}

// --- store ---

TEST_F(MenuTest, TheStoreHidesTheOffersAlreadyOwned) {
    // The advert offer goes only for the exact text "true". The joint offer goes only when all
    // trucks are owned and the level count is exactly 10: the rows with 9 and 11 levels still show
    // it.
    struct Case {
        const char* noAds;  // null: absent
        bool allTrucks;
        int levels;
        bool noAdsShown, trucksShown, trucksAndLevelsShown;
    };
    const Case cases[] = {
        {nullptr, false, 0, true, true, true},  {"true", false, 0, false, true, true},
        {"True", false, 0, true, true, true},   {"yes", false, 0, true, true, true},
        {nullptr, true, 9, true, false, true},  {nullptr, true, 10, true, false, false},
        {nullptr, false, 10, true, true, true}, {nullptr, true, 11, true, false, true},
    };
    for (const Case& c : cases) {
        cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
        if (c.noAds) store().setString(gameEnum::NoAds, c.noAds);
        for (const std::string* key : {&gameEnum::Truck2UnLocked, &gameEnum::Truck3UnLocked, &gameEnum::Truck4UnLocked,
                                       &gameEnum::Truck5UnLocked})
            store().setString(*key, c.allTrucks ? "true" : "false");
        store().setInt(gameEnum::LevelsUnlocked, c.levels);
        open("Store");
        SCOPED_TRACE(std::string(c.noAds ? c.noAds : "-") + " " + std::to_string(c.allTrucks) + " " +
                     std::to_string(c.levels));
        EXPECT_EQ(shown("buyNoAds"), c.noAdsShown);
        EXPECT_EQ(shown("buyAllTrucks"), c.trucksShown);
        EXPECT_EQ(shown("buyTrucksAndLevels"), c.trucksAndLevelsShown);
    }
}

TEST_F(MenuTest, BuyButtonsOnlyLogAndAskTheStoreAndHiddenOnesSayNothing) {
    testServices({});
    // Owning all four trucks is what hides the buyAllTrucks button tapped further down.
    for (const std::string* key :
         {&gameEnum::Truck2UnLocked, &gameEnum::Truck3UnLocked, &gameEnum::Truck4UnLocked, &gameEnum::Truck5UnLocked})
        store().setString(*key, "true");
    open("Store");
    seconds(2);
    tapOn("buyNoAds");
    EXPECT_TRUE(cv::Log::contains("Btn_Buy_NoAdds Is Released"));
    const cv::ScreenRect hidden = element("buyAllTrucks").screenRect();
    play("at 0 tap " + std::to_string(hidden.centre().x) + " " + std::to_string(hidden.centre().y) + "\n");
    frames(2);
    EXPECT_FALSE(cv::Log::contains("Btn_Buy_UnLckAllTrucks Is Released"));
    tapOn("moregames");
    EXPECT_TRUE(cv::Log::contains("Moregames"));
    readCalls();
    // The list is compared whole, so it also proves that the tap on the hidden button asked the
    // store for nothing.
    EXPECT_EQ(installedCalls(), (std::vector<std::string>{"buy com.velquin.cargovane.noads",
                                                          "open market://search?q=pub:Ferrowind Games"}));
    EXPECT_EQ(store().getString(gameEnum::NoAds), "");  // nothing is written on a purchase
    EXPECT_EQ(scene(), "Store");
}

// --- world selection and the pickers ---

TEST_F(MenuTest, WorldsOpenAfterFiveAndAfterTenLevels) {
    struct Case {
        int levels;
        const char* world;
        const char* lock;
        bool open;
    };
    const Case cases[] = {{5, "world2", "lock2", false},
                          {6, "world2", "lock2", true},
                          {10, "world3", "lock3", false},
                          {11, "world3", "lock3", true}};
    // The rows share one store and simply overwrite the level count. World 2 needs more than 5
    // unlocked levels and world 3 more than 10, and a tap on a locked world leaves the screen as
    // it is.
    for (const Case& c : cases) {
        store().setInt(gameEnum::LevelsUnlocked, c.levels);
        open("levelselectionpage 1");
        EXPECT_EQ(shown(c.lock), !c.open) << c.levels;
        seconds(2);
        tapOn(c.world);
        EXPECT_EQ(scene(), c.open ? c.world : "levelselectionpage 1") << c.levels;
    }
}

TEST_F(MenuTest, HoldingOnMoreGamesOpensTheWebPageOnce) {
    testServices({});
    open("levelselectionpage 1");
    seconds(2.5f);
    // The button is held for 0.3 s, about 18 frames, and must still open the page a single time.
    play("at 0 press-object mgames\nat 0.3 release\n");
    seconds(0.5f);
    readCalls();
    EXPECT_EQ(installedCalls(), (std::vector<std::string>{"open " + links::moreGamesWeb}));
}

TEST_F(MenuTest, TheFifteenLevelPickerOpensALevelOnceItsNumberIsUnlocked) {
    struct Case {
        int levels;  // -1: no stored key
        int level;
        bool picked;
    };
    // Without a stored key level 1 can still be picked and level 2 cannot, as if the count were 1.
    const Case cases[] = {{-1, 1, true}, {-1, 2, false}, {5, 5, true}, {5, 6, false}, {15, 15, true}};
    for (const Case& c : cases) {
        cv::PrefStore::setCurrent(cv::PrefStore::open(":memory:"));
        if (c.levels >= 0) store().setInt(gameEnum::LevelsUnlocked, c.levels);
        // The target is static and outlives the scene. Left alone, the value from a picked row
        // would make a refused row look as if it had been picked.
        Loading::levelName = "";
        open("levelselectionpage");
        // Each page carries two levels; the strip is set straight to the level's page.
        object("Bikes")->transform().setPosition({-30.0f * static_cast<float>((c.level - 1) / 2), 0, 0});
        seconds(1.6f);
        tapOn("level" + std::to_string(c.level));
        SCOPED_TRACE(std::to_string(c.levels) + " level " + std::to_string(c.level));
        EXPECT_EQ(scene(), c.picked ? "Loading" : "levelselectionpage");
        EXPECT_EQ(Loading::levelName, c.picked ? "TruckSelection" : "");
        EXPECT_EQ(store().hasKey(gameEnum::LevelsUnlocked), c.levels >= 0);  // never written here
    }
}

TEST_F(MenuTest, PickingLevelTwelveArmsIt) {
    store().setInt(gameEnum::LevelsUnlocked, 12);
    open("levelselectionpage");
    // Two levels share a page and a page is 30 units wide: level 12 is on page (12 - 1) / 2 = 5,
    // at x = -150.
    object("Bikes")->transform().setPosition({-150, 0, 0});
    seconds(1.6f);
    tapOn("level12");
    EXPECT_EQ(selectlevel::qvcurrentlevel, 12);
    // The level tables count from 0, so level 12 reads entry 11.
    EXPECT_EQ(selectlevel::goodscount, selectlevel::maxgoods[11]);
    EXPECT_EQ(selectlevel::qvmaxtime, selectlevel::qvmaxtimearr[11]);
    EXPECT_EQ(selectlevel::qvlevelname, "LEVEL12");
    EXPECT_EQ(Loading::levelName, "TruckSelection");
}

TEST_F(MenuTest, LockMarkersGoOnceTheirLevelIsOpen) {
    store().setInt(gameEnum::LevelsUnlocked, 5);
    open("levelselectionpage");
    // With 5 levels unlocked, markers 2 to 5 are gone and 6 to 15 remain. Level 1 is not checked
    // for a marker.
    for (int n = 2; n <= 15; ++n) EXPECT_EQ(object(("lock" + std::to_string(n)).c_str())->activeSelf(), n > 5) << n;
}

TEST_F(MenuTest, ThePageButtonsFollowTheStrip) {
    open("levelselectionpage");
    auto* picker = engine.world().findObjectOfType<LevelPicker>();
    cv::GameObject& strip = *object("Bikes");
    auto buttons = [] {
        std::vector<float> lefts;
        // The page buttons are drawn directly and have no element to ask for, so they are found in
        // the frame's draw list by their left edge.
        for (const cv::GuiDrawCommand& c : cv::GuiSystem::current()->drawList())
            if (c.kind == cv::GuiDrawKind::Button) lefts.push_back(c.rect.x);
        return lefts;
    };
    // On a screen 1280 wide the next button starts at about 1084.7 and the previous one at 32.
    const float nextLeft = 1280 / 1.18f, prevLeft = 1280 / 40.0f;
    for (int page = 0; page < 8; ++page) {
        // Sets the count without moving the strip, so this loop tests only how the buttons depend
        // on the count: no next button on the last page, 7, and no previous one on page 0.
        picker->clickCount = page;
        frames(1);
        const std::vector<float> drawn = buttons();
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), nextLeft), page <= 6 ? 1 : 0) << page;
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), prevLeft), page >= 1 ? 1 : 0) << page;
    }
    // At x = 0 the next page is always page 1, whatever the count held.
    picker->clickCount = 5;
    strip.transform().setPosition({0, 0, 0});
    play("at 0 tap 1175 376\n");
    seconds(1);
    EXPECT_EQ(picker->clickCount, 1);
    EXPECT_FLOAT_EQ(strip.transform().position().x, -30);
    // The previous page slides 30 units from wherever the strip stands, even mid-slide.
    play("at 0 tap 1175 376\nat 0.2 tap 100 376\n");
    seconds(1);
    // The first tap takes the count from 1 to 2 and the second back to 1, but the strip does not
    // return to -30. It was already on its way to -60 when the 30 units back were counted from
    // where it stood, so it ends between -30 and 0.
    EXPECT_EQ(picker->clickCount, 1);
    const float x = strip.transform().position().x;
    EXPECT_GT(x, -30);
    EXPECT_LT(x, 0);
    EXPECT_NE(x, -30);
}

TEST_F(MenuTest, TheTenLevelPickerWritesOneOnAFreshDeviceAndSendsLockedLevelsToTheStore) {
    open("world1");
    // Just opening this picker stores a count of 1, unlike the fifteen-level picker, which leaves
    // a missing key missing.
    EXPECT_EQ(store().getInt(gameEnum::LevelsUnlocked), 1);
    EXPECT_TRUE(cv::Log::contains("j :0"));
    for (int level = 2; level <= 10; ++level) EXPECT_TRUE(shown(("tilelock" + std::to_string(level)).c_str())) << level;
    seconds(2.5f);
    tapOn("tile2");
    EXPECT_EQ(scene(), "Store");
}

TEST_F(MenuTest, TheTenLevelPickerOpensTheUnlockedLevels) {
    store().setInt(gameEnum::LevelsUnlocked, 4);
    open("world1");
    for (int level = 2; level <= 10; ++level)
        EXPECT_EQ(shown(("tilelock" + std::to_string(level)).c_str()), level > 4) << level;
    seconds(2.5f);
    tapOn("tile4");
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(selectlevel::qvcurrentlevel, 4);
    EXPECT_EQ(selectlevel::qvlevelname, "LEVEL4");
    EXPECT_EQ(selectlevel::goodscount, 14);
    EXPECT_TRUE(cv::Log::contains("LevelNumbers -4- Is Pressed"));
}

TEST_F(MenuTest, TenLevelButtonsArePageSized) {
    // A tile is a twentieth of the screen's width and a tenth of its height: 1280 / 20 = 64 and
    // 800 / 10 = 80. The inset's z holds the width and its w the height.
    for (auto [w, h, bw, bh] : {std::array<int, 4>{1280, 800, 64, 80}, std::array<int, 4>{2560, 1440, 128, 144}}) {
        engine.screen() = {w, h};
        open("world1");
        EXPECT_FLOAT_EQ(element("tile7").pixelInset.z, static_cast<float>(bw));
        EXPECT_FLOAT_EQ(element("tile7").pixelInset.w, static_cast<float>(bh));
        EXPECT_FLOAT_EQ(element("tilelock7").pixelInset.w, static_cast<float>(bh));
    }
}

// --- hub, menu, loading ---

TEST_F(MenuTest, TheHubFlipsABoxAndOpensItsScreenThroughLoadingAfterAWhile) {
    struct Case {
        const char* box;
        const char* target;
    };
    for (const Case& c :
         {Case{"BoxLevels", "levelselectionpage"}, Case{"BoxShop", "Store"}, Case{"BoxSettings", "settingsnew"}}) {
        open("hub");
        seconds(2.5f);
        tapOn(c.box);
        seconds(0.5f);
        // The box turns over first and the scene changes afterwards: at 0.5 s the hub is still
        // there with the box upside down, and by 0.65 s the loading scene has taken over with the
        // target in its static levelName.
        EXPECT_EQ(scene(), "hub") << c.box;
        EXPECT_LT(object(c.box)->transform().up().y, 0) << c.box << " is upside down";
        seconds(0.15f);
        EXPECT_EQ(scene(), "Loading") << c.box;
        EXPECT_EQ(Loading::levelName, c.target);
    }
}

TEST_F(MenuTest, TheHubsOtherPlatesDoNothingAndHomeOpensTheMenuAtOnce) {
    open("hub");
    seconds(2.5f);
    for (const char* inert :
         {"BoxMG", "planegoogle", "planefb", "planeleaderboard", "planeachivements", "signingoogle"}) {
        tapOn(inert);
        // A second is longer than the 0.65 s within which a working box leaves the hub, so a late
        // change would be noticed.
        seconds(1);
        EXPECT_EQ(scene(), "hub") << inert;
    }
    tapOn("BoxHome");
    EXPECT_EQ(scene(), "menu");
}

TEST_F(MenuTest, TheMenuRunsItsAdvertHookAfterEveryEntry) {
    for (int entry = 0; entry < 2; ++entry) {
        // Clears the log so that the second visit has to produce its own lines and cannot pass on
        // those of the first.
        cv::Log::clear();
        open("menu");
        frames(3);
        EXPECT_FALSE(cv::Log::contains("Ad_Menu_RunAction"));
        seconds(0.1f);
        const auto& lines = cv::Log::lines();
        auto hook = std::find_if(lines.begin(), lines.end(), [](const cv::LogLine& l) {
            return l.text == "Ad_Menu_RunAction is Calling But You Dont Have Device!!!";
        });
        ASSERT_NE(hook, lines.end());
        // The next line is about to be read, so it must exist. The two messages have to be
        // neighbours in the log, with nothing between them.
        ASSERT_NE(hook + 1, lines.end());
        EXPECT_EQ((hook + 1)->text, "Calling Menu Run Action");
    }
}

TEST_F(MenuTest, TheLoadingSceneSendsATargetThatDoesNotExistToTheMenu) {
    Loading::levelName = "LEVEL16";
    open("Loading");
    // Brackets the wait of one second: still loading at 0.9 s, in the menu by 1.1 s.
    seconds(0.9f);
    EXPECT_EQ(scene(), "Loading");
    seconds(0.2f);
    EXPECT_EQ(scene(), "menu");
    size_t said = 0;
    for (const cv::LogLine& line : cv::Log::lines())
        said += line.text.find("no scene named \"LEVEL16\"") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

TEST_F(MenuTest, AChangeThroughTheLoadingSceneTakesItsSecondAndOneFrame) {
    Loading::levelName = "TruckSelection";
    open("Loading");
    // This local hides the fixture's frames() helper, so the loop calls runFrame itself. The limit
    // of 600 frames ends the loop if the scene never changes.
    int frames = 0;
    while (scene() == "Loading" && frames < 600) {
        engine.runFrame(1 / 60.0f);
        ++frames;
    }
    EXPECT_EQ(scene(), "TruckSelection");
    // One second is 60 frames, and one more is allowed for the change itself.
    EXPECT_LE(frames, 61);
}

TEST_F(MenuTest, AScreenMissingAnElementSaysSoOnceAndTheRestWorks) {
    std::string text = fileText(std::string(CV_CONTENT_DIR) + "/scenes/settingsnew.yaml");
    const size_t home = text.find("  - {name: home,");
    // Cuts out the element's single line with its line break. The remaining text is still a valid
    // scene, in which only "home" is absent.
    text.erase(home, text.find('\n', home) - home + 1);
    engine.scenes().addScene("settings without home", text);
    open("settings without home");
    seconds(2.5f);
    size_t said = 0;
    for (const cv::LogLine& line : cv::Log::lines()) said += line.text.find("named \"home\"") != std::string::npos;
    EXPECT_EQ(said, 1u);
    // The title still arrives at its place, so the missing element has not stopped the rest of the
    // screen from being set up.
    EXPECT_FLOAT_EQ(object("title")->transform().position().y, 0.76f);
    tapOn("box");
    EXPECT_EQ(scene(), "settings without home");
}

// --- outside services ---

TEST_F(MenuTest, TheAdvertTimerChecksTwoSecondsAfterTheSdkIsReadyThenEvery150Seconds) {
    testServices({1.0, false});
    open("start");
    frames(1);
    EXPECT_EQ(scene(), "hub");
    ASSERT_TRUE(engine.world().findObjectOfType<AdTimer>()) << "lives on across scene loads";
    // The SDK is ready at 1 s, so the first check falls at 3 s and the next at 153 s. Each is
    // bracketed by 0.1 s on either side.
    const std::pair<float, size_t> checks[] = {{2.9f, 0}, {3.1f, 1}, {152.9f, 1}, {153.1f, 2}};
    // One frame has already run above; it is counted here so that the times in the table are
    // measured from the opening of the scene.
    float now = 1.0f / 60;
    for (auto [at, caches] : checks) {
        seconds(at - now);
        now = at;
        readCalls();
        EXPECT_EQ(count("adverts.cache"), caches) << at;
        EXPECT_EQ(count("adverts.ready"), 1u);
    }
}

TEST_F(MenuTest, WithAnAdvertLoadedTheTimerOnlySaysSo) {
    testServices({0.0, true});
    open("start");
    // With the SDK ready at 0 s the check falls at 2 s, just inside this wait.
    seconds(2.2f);
    EXPECT_TRUE(cv::Log::contains("AdTimer: an advert is ready"));
    readCalls();
    EXPECT_EQ(count("adverts.cache"), 0u);
}

TEST_F(MenuTest, WithoutAnAdvertSdkTheTimerNeverChecks) {
    open("start");
    // Long enough to pass both the first delay of 2 s and the interval of 150 s, had the timer
    // started.
    seconds(200);
    EXPECT_EQ(scene(), "hub");
    EXPECT_FALSE(cv::Log::contains("AdTimer:"));
}

TEST_F(MenuTest, ASecondAdManagerGoesAndTheFirstStays) {
    open("start");
    frames(1);
    // Opening the scene again brings a second manager while the first lives on from before. After
    // two frames only one may be left.
    open("start");
    frames(2);
    EXPECT_EQ(engine.world().findObjectsOfType<AdTimer>().size(), 1u);
}

TEST_F(MenuTest, ThePlusOneButtonDoesNothingUntilItIsCreated) {
    GPlus* plus = openPlusOne();
    ASSERT_TRUE(plus);
    plus->Show();
    plus->SetPosition(5, 6);
    // Calls made before Create must leave no trace. The position 5, 6 is not remembered either:
    // the list below shows the button created at 0 0.
    readCalls();
    EXPECT_TRUE(installedCalls().empty());
    EXPECT_FALSE(GPlus::isHidden);
    plus->Create();
    EXPECT_TRUE(cv::Log::contains("Gplus URL :: market://details?id="));
    plus->Show();
    plus->refreshAfterBackground();
    readCalls();
    EXPECT_EQ(installedCalls(),
              (std::vector<std::string>{"plusone.create market://details?id= size 3 annotation 1", "plusone.anchor 3",
                                        "plusone.gravity 21", "plusone.position 0 0", "plusone.hide", "plusone.show",
                                        "plusone.refresh"}));
    EXPECT_TRUE(cv::Log::contains("+1 buttons refreshed"));
    // The flag is static, and Show() has left it false. Setting it back keeps a shown button from
    // carrying over into tests that run later in the same process.
    GPlus::isHidden = true;
}

TEST_F(MenuTest, TheShownPlusOneButtonIsRefreshedWhenTheGameComesBackToTheForeground) {
    GPlus* plus = openPlusOne();
    ASSERT_TRUE(plus);
    plus->Create();  // created hidden
    readCalls();
    // Creating the button makes several calls of its own, so the later checks count from here.
    const size_t created = installedCalls().size();
    engine.setInBackground(true);
    engine.setInBackground(false);
    readCalls();
    EXPECT_EQ(installedCalls().size(), created) << "a hidden button is left alone";
    plus->Show();
    engine.setInBackground(true);
    engine.setInBackground(false);
    readCalls();
    // Exactly two more calls: the show, then one refresh for the return to the foreground.
    ASSERT_EQ(installedCalls().size(), created + 2);
    EXPECT_EQ(installedCalls().back(), "plusone.refresh");
    EXPECT_TRUE(cv::Log::contains("+1 buttons refreshed"));
    GPlus::isHidden = true;
}

TEST(DesktopServices, OnlyTheGamesOwnWebAddressesReachTheBrowser) {
    std::vector<std::string> browsed;
    // The function passed in takes the browser's place and records each address that gets through,
    // so the test starts no real browser.
    cv::DesktopAddressOpener opener(links::all(), [&](const std::string& a) {
        browsed.push_back(a);
        return true;
    });
    const std::pair<std::string, bool> cases[] = {
        {links::moreGamesWeb, true},
        {links::privacyPolicy, true},
        {links::moreGamesInStore, false},  // the app store's scheme: no store on a desktop
        {links::storeDetailsPrefix + links::packageId, false},
        {"http://ferrowind.example/games", false},  // not the constant (http instead of https)
        {"https://ferrowind.example/games/../../x", false},
        {"https://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    cv::Log::setEcho(false);
    for (const auto& [address, opened] : cases) {
        cv::Log::clear();
        browsed.clear();
        opener.open(address);
        EXPECT_EQ(browsed.size(), opened ? 1u : 0u) << address;
        // An address is logged whether or not it is opened, so a refused one can still be found in
        // the log.
        EXPECT_TRUE(cv::Log::contains("open address: " + address)) << address;
    }
    cv::Log::setEcho(true);
    cv::DesktopAdverts adverts;
    bool ready = false;
    adverts.initialise([&] { ready = true; });
    // On a desktop the callback is not called during initialise, so whatever waits for the advert
    // SDK does not start.
    EXPECT_FALSE(ready);
    EXPECT_FALSE(adverts.isLoaded());
}

}  // namespace
