#pragma once
// The scene registry (scene files and the build order), scene change requests, and
// templates: data files copied into the open scene on request.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene_file.h"

namespace YAML {
class Node;
}

namespace cv {

class Engine;
class GameObject;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Opens DIR as the engine's content folder and registers every scene in DIR/scenes and
    // template in DIR/templates; the build order comes from DIR/scenes/build.yaml
    // ("scenes: [first, second, ...]").
    [[nodiscard]] bool setContentDir(const std::string& dir);
    // A scene or template given as text (tests, generated content).
    void addScene(const std::string& name, const std::string& yaml);
    void addTemplate(const std::string& name, const std::string& yaml);
    void setBuildOrder(std::vector<std::string> names) { buildOrder_ = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }

    // The registered name that matches without regard to letter case.
    std::optional<std::string> resolve(std::string_view name) const;
    bool templateExists(std::string_view name) const;

    // Requests take effect at the end of the frame; the last request of a frame wins.
    void open(std::string_view name);
    void open(int buildPosition);
    // 1 once the scene's data is available, 0 for a scene that does not exist or cannot be read.
    float streamingProgress(std::string_view name);

    // Loads at once; an unknown or broken scene is logged and the current one stays.
    [[nodiscard]] bool load(std::string_view name);
    void applyPendingRequest();

    // The named template with its "$key" texts replaced by the values of with (a map,
    // or null); null with the reason in error (naming file, line and key) when the
    // template is unknown or a key has no value or no place.
    [[nodiscard]] const ParsedFile* expandTemplate(std::string_view name, const DataNode& with, std::string& error);

    // The objects of the named template with its includes resolved, in order (a list); a
    // node that is not there, with the reason in error, when it cannot be read.
    [[nodiscard]] DataNode templateObjects(std::string_view name, std::string& error);

    // A copy of the named template at the given pose, live at once; null (and a log line) when it cannot be made.
    GameObject* instantiate(std::string_view templateName, const vec3& position, const quat& rotation);

private:
    struct Entry {
        std::string name;
        std::string path;  // empty for scenes given as text
        std::optional<ParsedFile> parsed;
        std::string text;  // of files given as text
    };
    static std::string lower(std::string_view s);
    [[nodiscard]] bool collectObjects(std::string_view name, const DataNode& with, int depth, YAML::Node& out,
                                      std::string& error);
    Entry* findEntry(std::map<std::string, Entry>& table, std::string_view name);
    const ParsedFile& parsed(Entry& entry);
    static void registerDir(std::map<std::string, Entry>& table, const std::string& dir);

    Engine& engine_;
    std::map<std::string, Entry> scenes_;         // by lower-case name
    std::map<std::string, Entry> templates_;      // by lower-case name
    std::map<std::string, ParsedFile> expanded_;  // by template and values
    // templateObjects' lists by lower-case name, made once: each list made afresh would join the
    // memory of the cached files it copies from, and stay with them for good.
    std::map<std::string, DataNode> collected_;
    std::vector<std::string> buildOrder_;
    std::optional<std::string> request_;
};

}  // namespace cv
