/*
 * Registers scenes and templates under their lower-case names and brings them into the engine's
 * world through buildObjects. Files are registered by path and parsed on first use, while those
 * given as text are parsed at once. open() merely records a request; applyPendingRequest() passes
 * it to load(), which builds the new scene completely before it unloads the old one. The build
 * calls back into expandTemplate() for its includes, and the results stay in expanded_ so that
 * equal includes share one parse. templateObjects() flattens a template and its includes into one
 * list without building anything.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <yaml-cpp/yaml.h>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/load_context.h"

namespace cv {
namespace fs = std::filesystem;

// Works byte by byte. std::tolower is undefined for negative values, which bytes of a UTF-8 name
// can be where char is signed, hence the unsigned parameter.
std::string SceneManager::lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A folder that cannot be opened gives an empty iteration through ec, so a content folder without
// templates is no error. build.yaml is left out because it holds the build order and not a scene.
void SceneManager::registerDir(std::map<std::string, Entry>& table, const std::string& dir) {
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(dir, ec)) {
        if (file.path().extension() != ".yaml" || file.path().filename() == "build.yaml") continue;
        const std::string name = file.path().stem().string();
        // Track.yaml and track.yaml both become "track". The first one met stays and the other is
        // logged; directory order is unspecified, so which one stays is not fixed.
        auto [it, added] = table.try_emplace(lower(name), Entry{name, file.path().string(), std::nullopt, ""});
        if (!added)
            Log::error("two data files differ only in letter case: " + it->second.path + " and " +
                       file.path().string());
    }
}

// Both folders are registered before the build order is read, because its names are resolved
// against the scenes. A missing build.yaml counts as success and leaves the build order as it was.
bool SceneManager::setContentDir(const std::string& dir) {
    if (std::string fault; !engine_.content().open(dir, fault)) {
        Log::error(fault);
        return false;
    }
    collected_.clear();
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
    // Without a "scenes" key the root itself stands in, so that the error below has a node whose
    // position it can name.
    const DataNode list = named ? build.root["scenes"] : build.root;
    if (!named || !list.isSequence()) {
        ctx.error(list, "expected a map with \"scenes:\" and a list of scene names");
        Log::error(ctx.errors().front());
        return false;
    }
    // Cleared only now, so a malformed build file leaves the earlier order in place. An unknown
    // name is logged and left out, which moves later scenes up: [a, missing, b] puts b at position
    // 1.
    buildOrder_.clear();
    for (const DataNode& n : list.items()) {
        const std::string name = n.isScalar() ? n.scalar() : "";
        if (const std::optional<std::string> scene = resolve(name))
            buildOrder_.push_back(*scene);
        else
            ctx.error(n, "the build order names an unknown scene \"" + name + "\"");
    }
    for (const std::string& error : ctx.errors()) Log::error(error);
    return true;
}

void SceneManager::addScene(const std::string& name, const std::string& yaml) {
    scenes_[lower(name)] = Entry{name, "", parseDataText(yaml, name), yaml};
}

// expanded_ is keyed by name and values, not by the template's text, so an older text's expansion
// would be found again after a replacement. collected_ is emptied whole because another template's
// list may contain this one's objects. Pointers from expandTemplate end here.
void SceneManager::addTemplate(const std::string& name, const std::string& yaml) {
    templates_[lower(name)] = Entry{name, "", parseDataText(yaml, name), yaml};
    expanded_.clear();
    collected_.clear();
}

SceneManager::Entry* SceneManager::findEntry(std::map<std::string, Entry>& table, std::string_view name) {
    auto it = table.find(lower(name));
    return it == table.end() ? nullptr : &it->second;
}

// Gives back the spelling used at registration, so "TRACK1" finds a scene registered as "Track1"
// and returns "Track1".
std::optional<std::string> SceneManager::resolve(std::string_view name) const {
    auto it = scenes_.find(lower(name));
    if (it == scenes_.end()) return std::nullopt;
    return it->second.name;
}

bool SceneManager::templateExists(std::string_view name) const { return templates_.count(lower(name)) > 0; }

// Parses on first use and keeps the result, failures included, so a file that could not be read is
// not tried again for the same entry. Entries given as text arrive parsed, and their empty path is
// not used.
const ParsedFile& SceneManager::parsed(Entry& entry) {
    if (!entry.parsed) entry.parsed = parseDataFile(entry.path);
    return *entry.parsed;
}

// The name is not checked here; an unknown one is found and logged when the request is applied.
void SceneManager::open(std::string_view name) { request_ = std::string(name); }

void SceneManager::open(int buildPosition) {
    // A position out of range is refused at once and leaves an earlier request standing.
    if (buildPosition < 0 || buildPosition >= static_cast<int>(buildOrder_.size())) {
        Log::error("no scene at build position " + std::to_string(buildPosition));
        return;
    }
    request_ = buildOrder_[static_cast<size_t>(buildPosition)];
}

// The first call for a scene parses its file on the spot, and load() then uses that result. A
// value of 1 speaks for the YAML alone; building the objects can still fail.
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
    // Builds next to the running scene. On failure buildObjects has removed its own objects, and
    // nothing of the current scene has been touched.
    if (!buildObjects(world, parsed(*entry), batch, errors)) {
        for (const std::string& e : errors) Log::error(e);
        Log::error("cannot open scene \"" + entry->name + "\"; staying in \"" + world.sceneName() + "\"");
        return false;
    }
    world.unloadScene();
    world.setSceneName(entry->name);
    engine_.clock().markSceneLoaded();
    engine_.notifySceneLoaded();
    // Comes last, so that the old scene is gone and the new name, clock mark and notice are in
    // place when the objects go live.
    world.activatePending(batch);
    return true;
}

void SceneManager::applyPendingRequest() {
    if (!request_) return;
    // The request is taken out before the load, so an open() made while the scene loads is kept
    // for the next call instead of being wiped by reset().
    const std::string name = std::move(*request_);
    request_.reset();
    static_cast<void>(load(name));  // a scene that cannot load is logged, and the current one stays
}

namespace {

// A digit cannot start a key, so "$5" stays plain text while "$wheel2" is a key.
bool isKeyChar(char c, bool first) {
    return c == '_' || std::isalpha(static_cast<unsigned char>(c)) ||
           (!first && std::isdigit(static_cast<unsigned char>(c)));
}

// Values go back to YAML text because expansion works on text that is then parsed anew. The string
// is copied out before the emitter and its buffer go away.
std::string flowText(const DataNode& value) {
    YAML::Emitter out;
    out << YAML::Flow << value.yaml();
    return out.c_str();
}

// A template with its values in; our largest is some ten kilobytes.
constexpr size_t kMaxExpandedBytes = 1 << 20;

}  // namespace

// Replaces keys by a plain scan over the text, without regard to YAML structure, so a "$key" in a
// comment or in quotes needs a value too. A result that is not null may still carry a parse error
// in its error field, which callers have to check.
const ParsedFile* SceneManager::expandTemplate(std::string_view name, const DataNode& with, std::string& error) {
    Entry* entry = findEntry(templates_, name);
    if (!entry) {
        error = "no template named \"" + std::string(name) + "\"";
        return nullptr;
    }
    std::string text = entry->text;
    if (!entry->path.empty()) {
        std::ifstream in(entry->path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    const std::string label = entry->path.empty() ? entry->name : entry->path;
    std::map<std::string, std::string> values;
    if (with.isMap())
        for (const auto& [k, v] : with.entries()) values[k.scalar()] = flowText(v);
    // With nothing to replace, the entry's own parse serves and no second copy is stored.
    if (values.empty() && text.find('$') == std::string::npos) return &parsed(*entry);

    std::string key = entry->name;
    // values is sorted, so the order under "with" does not matter. The header's example gives
    // "truck_base", then "bodyColor=..." and "name=truck1_CVNew" on lines of their own.
    for (const auto& [k, v] : values) key += "\n" + k + "=" + v;
    if (auto it = expanded_.find(key); it != expanded_.end()) return &it->second;

    std::string out;
    std::map<std::string, bool> used;
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
        // A "$" at the end of the text, or before a character that cannot start a key, is copied
        // as it stands.
        if (text[i] != '$' || i + 1 >= text.size() || !isKeyChar(text[i + 1], true)) {
            out += text[i];
            continue;
        }
        // Takes the longest run of key characters: "$name2" asks for "name2", not for "name"
        // followed by a 2. For "name: $name" the "$" is at offset 6, reported as column 7, and end
        // is 11.
        size_t end = i + 1;
        while (end < text.size() && isKeyChar(text[end], false)) ++end;
        const std::string k = text.substr(i + 1, end - i - 1);
        auto v = values.find(k);
        if (v == values.end()) {
            error = label + ":" + std::to_string(line) + ":" + std::to_string(i - lineStart + 1) +
                    ": the template needs a value for \"" + k + "\" (give it under \"with\")";
            return nullptr;
        }
        used[k] = true;
        // The value goes straight to the output and is not scanned, so a "$" inside it is not
        // replaced in turn.
        out += v->second;
        i = end - 1;
        // Checked after each value, so repeated use of a long one stops early: a 20 KB value
        // passes 1 MB by its 52nd use.
        if (out.size() > kMaxExpandedBytes) {
            error = label + ":" + std::to_string(line) + ": with its values the template is larger than " +
                    std::to_string(kMaxExpandedBytes >> 20) + " MB";
            return nullptr;
        }
    }
    // A value the template has no place for is an error, so a misspelt or outdated key under
    // "with" does not go unnoticed.
    for (const auto& [k, v] : values)
        if (!used.count(k)) {
            error = "template \"" + entry->name + "\" has no \"$" + k + "\" to set";
            return nullptr;
        }
    return &expanded_.emplace(key, parseDataText(out, label)).first->second;
}

// Appends the template's objects to out in file order, going into each include where it stands.
// Root keys other than objects and include add nothing. On failure out may be partly filled, and
// templateObjects then drops it.
bool SceneManager::collectObjects(std::string_view name, const DataNode& with, int depth, YAML::Node& out,
                                  std::string& error) {
    // The named template itself has depth 0, so a chain of eight is read and a ninth is refused
    // before it is expanded.
    const ParsedFile* file = depth < 8 ? expandTemplate(name, with, error) : nullptr;
    if (depth >= 8) error = "templates include each other in a circle (\"" + std::string(name) + "\")";
    if (!file) return false;
    if (!file->error.empty()) {
        error = file->error;
        return false;
    }
    if (!file->root.isMap()) return true;
    for (const auto& [key, value] : file->root.entries()) {
        if (key.scalar() == "objects" && value.isSequence())
            for (const DataNode& o : value.items()) out.push_back(o.yaml());
        if (key.scalar() == "include" && value.isSequence())
            for (const DataNode& item : value.items()) {
                const DataNode included = item.isMap() ? item["template"] : item;
                if (!included.isScalar()) {
                    error = LoadContext(file->file).where(included ? included.mark() : item.mark()) +
                            ": an include needs \"template\", a template name";
                    return false;
                }
                if (!collectObjects(included.scalar(), item.isMap() ? item["with"] : DataNode(), depth + 1, out, error))
                    return false;
            }
    }
    return true;
}

// The template is expanded without values, so one with a "$key" of its own fails here. Failures
// are not stored, and a later call tries again.
DataNode SceneManager::templateObjects(std::string_view name, std::string& error) {
    if (auto it = collected_.find(lower(name)); it != collected_.end()) return it->second;
    YAML::Node out(YAML::NodeType::Sequence);
    if (!collectObjects(name, DataNode(), 0, out, error)) return DataNode();
    return collected_.emplace(lower(name), DataNode(out)).first->second;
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
    // A template can build without errors and yet hold no objects; then there is no root to place,
    // so that counts as a failure too.
    if (!buildObjects(world, parsed(*entry), batch, errors) || batch.empty()) {
        for (const std::string& e : errors) Log::error(e);
        Log::error("cannot copy template \"" + entry->name + "\"");
        return nullptr;
    }
    GameObject* root = batch.front();
    // Set before activation, so the copy goes live already at its pose. This replaces the position
    // and rotation the template gave its first object.
    root->transform().setPositionAndRotation(position, rotation);
    world.activatePending(batch);
    return root;
}

}  // namespace cv
