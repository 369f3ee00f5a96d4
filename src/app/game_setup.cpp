#include "app/game_setup.h"

#include "controls/components.h"
#include "platform/audio/openal_backend.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/gui/components.h"
#include "platform/gui/gui_system.h"
#include "platform/gui/tween.h"
#include "platform/input/window_input.h"
#include "platform/physics/components.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/components.h"
#include "platform/render/gl_window.h"
#include "platform/render/screen_points.h"
#include "platform/render/window_renderer.h"
#include "platform/scene/components.h"
#include "racekit/components.h"
#include "racekit/members.h"
#include "screens/components.h"
#include "state/components.h"
#include "state/shared_context.h"
#include "truck/components.h"

void registerAllComponents() {
    cv::registerSceneComponents();
    cv::registerPhysicsComponents();
    cv::registerRenderComponents();
    registerStateComponents();
    registerTruckComponents();
    registerControlsComponents();
    cv::registerGuiComponents();
    registerScreenComponents();
    registerRacekitComponents();
    registerRacekitMembers();
}

void addEngineSystems(cv::Engine& engine, bool headless) {
    // With a window open: its input first, and drawing and sound after everything else.
    const bool windowed = !headless && cv::GlWindow::current();
    if (windowed) engine.addSystem(std::make_unique<cv::WindowInput>(engine));
    engine.addSystem(std::make_unique<cv::PhysicsWorld>());
    engine.addSystem(std::make_unique<cv::TweenSystem>());
    engine.addSystem(std::make_unique<cv::GuiSystem>(engine));
    if (windowed) {
        engine.addSystem(std::make_unique<cv::WindowRenderer>(engine));
        cv::openSound(engine);
    } else {
        engine.addSystem(std::make_unique<cv::HeadlessRenderer>(engine));
    }
}

std::string contentDir(const Options& options) { return options.contentDir.value_or(CV_CONTENT_DIR); }

bool setUpGame(cv::Engine& engine, const Options& options, std::string& error) {
    if (options.logFile && !cv::Log::openFile(*options.logFile)) {
        error = "cannot write the log file " + *options.logFile;
        return false;
    }
    if (options.seed) cv::Random::seed(*options.seed);
    registerAllComponents();

    const std::string content = contentDir(options);
    if (!engine.scenes().setContentDir(content)) {
        error = "cannot use the content folder " + content;
        return false;
    }

    cv::PrefStore::setCurrent(cv::PrefStore::open(options.prefsPath.value_or(cv::PrefStore::defaultPath())));
    for (const PrefSeed& seed : options.prefs) {
        if (seed.isInt) cv::PrefStore::current().setInt(seed.key, seed.intValue);
        else cv::PrefStore::current().setString(seed.key, seed.textValue);
    }
    for (const auto& [name, value] : options.sets)
        if (!sharedcontext::table().set(name, value, error)) return false;

    engine.screen() = {options.screenWidth, options.screenHeight};
    addEngineSystems(engine, options.headless);

    std::string start;
    if (options.scene) {
        if (!engine.scenes().resolve(*options.scene)) {
            error = "no scene named \"" + *options.scene + "\"";
            return false;
        }
        start = *options.scene;
    } else if (!engine.scenes().buildOrder().empty()) {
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
