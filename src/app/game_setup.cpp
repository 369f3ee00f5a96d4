#include "app/game_setup.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/components.h"
#include "state/components.h"
#include "state/shared_context.h"

void registerAllComponents() {
    cv::registerSceneComponents();
    registerStateComponents();
}

void addEngineSystems(cv::Engine& engine, bool headless) {
    (void)engine;
    (void)headless;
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
