/*
 * Resolves a mesh name to one shared copy: sharedMesh() looks in its cache and, on a miss, has
 * build() make a built-in shape or parse an OBJ file. A failure travels up as an empty optional
 * and ends as a null pointer in the cache.
 */
#include "platform/render/mesh_library.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace cv {
namespace {

std::optional<Mesh> loadObjFile(const std::string& name) {
    const std::string dir = Engine::exists() ? Engine::current().scenes().contentDir() : std::string();
    const std::string path = dir + "/meshes/" + name + ".obj";
    std::ifstream file(path);
    if (!file) {
        Log::error("no mesh named \"" + name + "\" (looked for " + path + ")");
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto mesh = parseObj(text.str(), error);
    if (!mesh) Log::error(path + ": " + error);
    return mesh;
}

// Built-in names are tested first, so a file called box.obj is not reached.
std::optional<Mesh> build(const std::string& name, int segments) {
    if (name == "box") return makeBox();
    if (name == "cylinder") return makeCylinder(segments);
    if (name == "wedge") return makeWedge();
    if (name == "plane") return makePlane();
    return loadObjFile(name);
}

} // namespace

std::shared_ptr<const Mesh> sharedMesh(const std::string& name, int segments) {
    // Meshes stay for the whole run: there are few, and scenes reuse them.
    static std::map<std::pair<std::string, int>, std::shared_ptr<const Mesh>> cache;
    // Only the cylinder depends on segments; using 0 for the rest lets ("box", 8) and ("box", 12)
    // share one entry.
    const auto key = std::make_pair(name, name == "cylinder" ? segments : 0);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto mesh = build(name, segments);
    // The slot is made even when the build failed: its null is found next time, so the file is not
    // tried or logged again.
    auto& slot = cache[key];
    if (mesh) slot = std::make_shared<const Mesh>(std::move(*mesh));
    return slot;
}

} // namespace cv
