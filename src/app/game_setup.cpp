/*
 * Turns the parsed options into an engine with its first scene loaded. The steps build on each
 * other: the log opens before anything is written to it, components are registered and the content
 * found before a scene is asked for, and stored preferences and shared values are set before the
 * scene that may read them. Engine systems and services are added just before the load, which
 * comes last. The first step that fails ends the set-up with one message and an exit status.
 */
#include "app/game_setup.h"

#include <algorithm>
#include <cctype>

#include <SDL.h>

#include "app/build_info.h"
#include "controls/Sound_RS.h"
#include "controls/components.h"
#include "drivetrain/components.h"
#include "controls/members.h"
#include "menus/components.h"
#include "menus/links.h"
#include "menus/members.h"
#include "engine/audio/components.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/content.h"
#include "engine/core/letterbox.h"
#include "engine/core/log.h"
#include "engine/course/course_builder.h"
#include "engine/paths/components.h"
#include "engine/core/random.h"
#include "engine/gui/components.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/tween.h"
#include "engine/input/sdl/window_input.h"
#include "engine/physics/components.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/components.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/gl/window_renderer.h"
#include "engine/render/screen_points.h"
#include "engine/scene/components.h"
#include "engine/services/desktop_services.h"
#include "engine/services/test_services.h"
#include "racekit/components.h"
#include "racekit/members.h"
#include "screens/components.h"
#include "screens/members.h"
#include "state/components.h"
#include "state/level_rules.h"
#include "state/members.h"
#include "state/selectlevel.h"
#include "state/shared_context.h"
#include "traffic/components.h"
#include "traffic/members.h"
#include "truck/JControlledCar.h"
#include "truck/components.h"
#include "truck/members.h"
#include "vehicles/components.h"
#include "vehicles/members.h"

void registerGame() {
    // Once per process, before anything runs: the shared context records the members' values
    // as they are now, the ones reset() returns to.
    static const bool registered = [] {
        // The static's initialiser runs on the first call alone, so a process that sets up several
        // engines can call this each time without registering anything twice.
        cv::registerSceneComponents();
        cv::registerAudioComponents();
        cv::registerPhysicsComponents();
        cv::registerRenderComponents();
        cv::registerGuiComponents();
        cv::registerCourse();
        cv::registerPathComponents();
        registerStateComponents();
        registerStateMembers();
        registerControlsComponents();
        registerControlsMembers();
        registerMenusComponents();
        registerMenusMembers();
        registerDrivetrainComponents();
        registerTruckComponents();
        registerTruckMembers();
        registerTrafficComponents();
        registerTrafficMembers();
        registerVehiclesComponents();
        registerVehiclesMembers();
        registerRacekitComponents();
        registerRacekitMembers();
        registerScreenComponents();
        registerScreenMembers();
        return true;
    }();
    (void)registered;
}

void addEngineSystems(cv::Engine& engine, bool headless, const cv::RenderQuality& quality) {
    // With a window open: its input first, and drawing and sound after everything else.
    const bool windowed = !headless && cv::GlWindow::current();
    // Systems take their turns in the order they are added, so the input read here is there for
    // the physics, tweens and GUI of the same frame.
    if (windowed) engine.addSystem(std::make_unique<cv::WindowInput>(engine));
    engine.addSystem(std::make_unique<cv::PhysicsWorld>());
    engine.addSystem(std::make_unique<cv::TweenSystem>());
    engine.addSystem(std::make_unique<cv::GuiSystem>(engine));
    if (windowed) {
        engine.addSystem(std::make_unique<cv::WindowRenderer>(engine, quality));
        cv::openSound(engine);
    } else {
        // Also taken when a window was wanted but none is open; such a run has no window input and
        // no sound.
        engine.addSystem(std::make_unique<cv::HeadlessRenderer>(engine));
    }
}

namespace {

// Run time for the scriptable advert SDK, so that it becomes ready when the test asked.
class TestServiceClock : public cv::EngineSystem {
public:
    explicit TestServiceClock(cv::Engine& engine) : engine_(engine) {}
    void beginFrame() override {
        // Looked up each frame rather than kept, so nothing dangles if the services are replaced;
        // without test adverts the frame does nothing. Unscaled time keeps a slowed or paused game
        // from delaying the adverts.
        if (cv::TestAdverts* adverts = cv::installedTestAdverts())
            adverts->advance(engine_.clock().unscaledDeltaTime());
    }

private:
    cv::Engine& engine_;
};

}  // namespace

void installServices(cv::Engine& engine, const Options& options) {
    if (const auto& test = options.testServices) {
        cv::installTestServices({test->readyAt, test->loaded});
        engine.addSystem(std::make_unique<TestServiceClock>(engine));
        // Test services stand in for the whole desktop set, so none of those below is installed
        // beside them.
        return;
    }
    // SDL_OpenURL returns 0 on success, hence the comparison that turns its result into true for
    // an opened address.
    cv::services::install(
        {std::make_unique<cv::DesktopAdverts>(), std::make_unique<cv::DesktopPlusOne>(),
         std::make_unique<cv::DesktopAddressOpener>(
             links::all(), [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }),
         std::make_unique<cv::DesktopPurchases>()});
}

// Returns an empty path on failure, with the reason in error. A folder given in the options is the
// only one tried: if it does not open, the search through the usual places is not a fallback.
std::string contentDir(const Options& options, std::string& error) {
    if (options.contentDir) return cv::Content().open(*options.contentDir, error) ? *options.contentDir : "";
    return cv::findContent(cv::contentCandidates(cv::executablePath(), kContentFromBinary, kContentPointer), error);
}

namespace {

// A level opened straight from the command line plays as it would from the level picker,
// armed from the level tables (a --set given as well still wins).
void armStartLevel(cv::Engine& engine, const Options& options) {
    // An unknown scene name is passed over silently here; prepare reports it later, when it picks
    // the start scene.
    const std::optional<std::string> scene = options.scene ? engine.scenes().resolve(*options.scene) : std::nullopt;
    const auto lowerEqual = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    // The name must begin with "level" in any case and have something after it, so "Level3" goes
    // on and a bare "level" does not. Only the scene's own letters are lowered, so the literal
    // must stay in lower case. The length test also keeps the five-character comparison inside the
    // string.
    if (!scene || scene->size() <= 5 || !std::equal(scene->begin(), scene->begin() + 5, "level", lowerEqual)) return;
    const std::optional<int> level = JControlledCar::levelOfScene(*scene);
    if (!level || !selectlevel::isLevel(*level)) return;
    selectlevel::qvcurrentlevel = *level;
    // Taken from the level number, not from the spelling on the command line.
    selectlevel::qvlevelname = levelrules::sceneName(*level);
    selectlevel::armLevel(*level);
}

// The log's first line names the build; a process that sets up several runs names it once.
void logVersion() {
    // The comma expression logs first and then yields true, so the static's single initialisation
    // is what limits the line to one per process.
    static const bool logged = (cv::Log::info(versionLogLine()), true);
    (void)logged;
}

// Returns false at the first failure with the message in error. The caller presets status, and
// only a failed preference write changes it.
bool prepare(cv::Engine& engine, const Options& options, std::string& error, int& status) {
    if (options.logFile && !cv::Log::openFile(*options.logFile, true)) {
        error = "cannot write the log file " + *options.logFile;
        return false;
    }
    // After the log file is opened, so that the line reaches the file too.
    logVersion();
    // Seeded ahead of the scene load, so random numbers drawn while the scene starts repeat from
    // run to run as well.
    if (options.seed) cv::Random::seed(*options.seed);
    registerGame();

    const std::string content = contentDir(options, error);
    if (content.empty()) return false;
    if (!engine.scenes().setContentDir(content)) {
        error = "cannot use the content folder " + content;
        return false;
    }

    cv::PrefStore::setCurrent(cv::PrefStore::open(options.prefsPath.value_or(cv::PrefStore::defaultPath())));
    cv::PrefStore& prefs = cv::PrefStore::current();
    // The first value that cannot be stored ends the set-up; those before it stay in the store.
    for (const PrefSeed& seed : options.prefs) {
        const bool stored =
            seed.isInt ? prefs.setInt(seed.key, seed.intValue) : prefs.setString(seed.key, seed.textValue);
        if (!stored) {
            error = "--pref " + seed.key + " could not be stored in " + prefs.path() + " (see the log)";
            status = 3;
            return false;
        }
    }
    Sound_RS::recallSound();
    armStartLevel(engine, options);
    for (const auto& [name, value] : options.sets)
        if (!sharedcontext::table().set(name, value, error)) return false;

    // As in a window, the game's screen is the letterboxed part of the asked size.
    const cv::Box box = cv::letterbox(options.screenWidth, options.screenHeight);
    // Set before the systems are added and the scene loads, so both find the final size.
    engine.screen() = {box.width, box.height};
    addEngineSystems(engine, options.headless,
                     cv::RenderQuality{options.msaa, static_cast<float>(options.renderScale)});
    installServices(engine, options);

    std::string start;
    if (options.scene) {
        // Checked apart from the load so that a mistyped name gets its own message, distinct from
        // that of a scene which exists but fails to load.
        if (!engine.scenes().resolve(*options.scene)) {
            error = "no scene named \"" + *options.scene + "\"";
            return false;
        }
        start = *options.scene;
    } else if (!engine.scenes().buildOrder().empty()) {
        // Without --scene the game opens on the first scene of the content's build order.
        start = engine.scenes().buildOrder().front();
    } else {
        error = "the content has no build order, so there is no first scene; give --scene";
        return false;
    }
    if (!engine.scenes().load(start)) {
        error = "the start scene \"" + start + "\" cannot be loaded (see the log)";
        return false;
    }
    return true;
}

}  // namespace

int setUpGame(cv::Engine& engine, const Options& options) {
    std::string error;
    // The status for bad input in general; prepare raises it to 3 when a --pref value cannot be
    // stored.
    int status = 2;
    if (prepare(engine, options, error, status)) return 0;
    badInput(error);  // prints the one message
    // The status set above is returned instead of badInput's own result, which would lose that 3.
    return status;
}
