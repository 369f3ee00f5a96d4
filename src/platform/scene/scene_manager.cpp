/*
 * Keeps two tables of data files, scenes and templates, keyed by lower-cased name, and turns their
 * entries into live objects on demand. setContentDir, addScene and addTemplate fill the tables; a
 * file on disk is parsed when first needed and the result stays in its entry. open only notes a
 * request, which applyPendingRequest later carries out through load. Both load and instantiate
 * build a pending batch first and activate it last, so a failed build leaves the running scene as
 * it was.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/load_context.h"

namespace cv {
namespace fs = std::filesystem;

std::string SceneManager::lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Records names and paths without parsing anything. A missing folder only sets ec and adds no
// entries, so a content folder may lack either subfolder.
void SceneManager::registerDir(std::map<std::string, Entry>& table, const std::string& dir) {
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(dir, ec)) {
        if (file.path().extension() != ".yaml" || file.path().filename() == "build.yaml") continue;
        const std::string name = file.path().stem().string();
        // The first file found keeps the key: Town.yaml and town.yaml both map to "town", and the
        // one the iterator gives second is logged and left out.
        auto [it, added] = table.try_emplace(lower(name), Entry{name, file.path().string(), std::nullopt});
        if (!added) Log::error("two data files differ only in letter case: " + it->second.path + " and " + file.path().string());
    }
}

// Gives false for a missing folder or a build file that can't be used; by the latter point both
// tables are already filled. Unknown names in the build order are logged but don't make the call
// fail.
bool SceneManager::setContentDir(const std::string& dir) {
    if (!fs::is_directory(dir)) {
        Log::error("content folder not found: " + dir);
        return false;
    }
    contentDir_ = dir;
    registerDir(scenes_, dir + "/scenes");
    registerDir(templates_, dir + "/templates");
    const std::string buildFile = dir + "/scenes/build.yaml";
    if (!fs::exists(buildFile)) return true;
    const ParsedFile build = parseDataFile(buildFile);
    if (!build.error.empty()) {
        Log::error(build.error);
        return false;
    }
    LoadContext ctx(buildFile);
    const bool named = build.root.isMap() && build.root["scenes"];
    // Without the key, list falls back to the root, which gives the error below a node to point
    // at.
    const DataNode list = named ? build.root["scenes"] : build.root;
    if (!named || !list.isSequence()) {
        ctx.error(list, "expected a map with \"scenes:\" and a list of scene names");
        Log::error(ctx.errors().front());
        return false;
    }
    // Cleared only once the file's shape has been checked, so a bad build file leaves an earlier
    // order in place.
    buildOrder_.clear();
    for (const DataNode& n : list.items()) {
        const std::string name = n.isScalar() ? n.scalar() : "";
        // Stores the registered spelling. A skipped name takes up no position: in [A, Missing, B],
        // with Missing unknown, B is at position 1.
        if (const std::optional<std::string> scene = resolve(name)) buildOrder_.push_back(*scene);
        else ctx.error(n, "the build order names an unknown scene \"" + name + "\"");
    }
    for (const std::string& error : ctx.errors()) Log::error(error);
    return true;
}

// Replaces any scene of the same name in any letter case. The text is parsed at once because the
// entry has no path to read later; a syntax error stays in the entry until the scene is loaded.
void SceneManager::addScene(const std::string& name, const std::string& yaml) {
    scenes_[lower(name)] = Entry{name, "", parseDataText(yaml, name)};
}

void SceneManager::addTemplate(const std::string& name, const std::string& yaml) {
    templates_[lower(name)] = Entry{name, "", parseDataText(yaml, name)};
}

// The pointer stays good while other entries are added, since a std::map doesn't move its nodes.
SceneManager::Entry* SceneManager::findEntry(std::map<std::string, Entry>& table, std::string_view name) {
    auto it = table.find(lower(name));
    return it == table.end() ? nullptr : &it->second;
}

std::optional<std::string> SceneManager::resolve(std::string_view name) const {
    auto it = scenes_.find(lower(name));
    if (it == scenes_.end()) return std::nullopt;
    return it->second.name;
}

bool SceneManager::templateExists(std::string_view name) const { return templates_.count(lower(name)) > 0; }

// A failed parse is kept too, so a broken file isn't read again by later calls. The reference
// points into the entry.
const ParsedFile& SceneManager::parsed(Entry& entry) {
    if (!entry.parsed) entry.parsed = parseDataFile(entry.path);
    return *entry.parsed;
}

// The name isn't checked until load, and a second call before then replaces the first.
void SceneManager::open(std::string_view name) { request_ = std::string(name); }

// A position outside the build order leaves an earlier request standing.
void SceneManager::open(int buildPosition) {
    if (buildPosition < 0 || buildPosition >= static_cast<int>(buildOrder_.size())) {
        Log::error("no scene at build position " + std::to_string(buildPosition));
        return;
    }
    request_ = buildOrder_[static_cast<size_t>(buildPosition)];
}

// Either 0 or 1, with nothing between: the first call for a scene parses its whole file on the
// spot, and load then reuses that result.
float SceneManager::streamingProgress(std::string_view name) {
    Entry* entry = findEntry(scenes_, name);
    if (!entry) return 0;
    return parsed(*entry).error.empty() ? 1.0f : 0.0f;
}

bool SceneManager::load(std::string_view name) {
    Entry* entry = findEntry(scenes_, name);
    if (!entry) {
        Log::error("cannot open scene \"" + std::string(name) + "\": no such scene; staying in \"" +
                   engine_.world().sceneName() + "\"");
        return false;
    }
    World& world = engine_.world();
    std::vector<GameObject*> batch;
    std::vector<std::string> errors;
    if (!buildObjects(world, parsed(*entry), batch, errors)) {
        for (const std::string& e : errors) Log::error(e);
        Log::error("cannot open scene \"" + entry->name + "\"; staying in \"" + world.sceneName() + "\"");
        return false;
    }
    // The old scene goes only after the new one has been built. Name, clock and listeners are
    // brought up to date before activation, so whatever runs as the batch goes live already finds
    // the new scene's name.
    world.unloadScene();
    world.setSceneName(entry->name);
    engine_.clock().markSceneLoaded();
    engine_.notifySceneLoaded();
    world.activatePending(batch);
    return true;
}

void SceneManager::applyPendingRequest() {
    if (!request_) return;
    // The request is taken out before load runs, so an open made during the load is kept for the
    // next call; resetting afterwards would wipe it.
    const std::string name = std::move(*request_);
    request_.reset();
    load(name);
}

GameObject* SceneManager::instantiate(std::string_view templateName, const vec3& position, const quat& rotation) {
    Entry* entry = findEntry(templates_, templateName);
    if (!entry) {
        Log::error("no template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    World& world = engine_.world();
    std::vector<GameObject*> batch;
    std::vector<std::string> errors;
    // An empty batch counts as a failure here, unlike in load, because front() below needs an
    // object.
    if (!buildObjects(world, parsed(*entry), batch, errors) || batch.empty()) {
        for (const std::string& e : errors) Log::error(e);
        Log::error("cannot copy template \"" + entry->name + "\"");
        return nullptr;
    }
    GameObject* root = batch.front();
    // Placed while still pending, so it goes live at the requested pose. Only the batch's first
    // object is moved and returned, though the whole batch is activated.
    root->transform().setPositionAndRotation(position, rotation);
    world.activatePending(batch);
    return root;
}

} // namespace cv
