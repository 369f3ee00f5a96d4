/*
 * Turns a mesh name into a shared, read-only mesh. A request first looks in the engine's cache; on
 * a miss the name is built as one of the fixed shapes or loaded from an OBJ file, then reshaded
 * and stored. Fixed names are tested first, so a file called box.obj is never reached.
 */
#include "engine/render/mesh_library.h"

#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/whole_file.h"
#include "engine/scene/engine.h"

namespace cv {
namespace {

// Far more than any model of the game.
constexpr size_t kMostObjBytes = 64 << 20;

std::optional<Mesh> loadObjFile(const std::string& name) {
    const std::string path = contentPath("meshes", name + ".obj");
    std::string error;
    const std::optional<std::string> text = readWholeFile(path, kMostObjBytes, error);
    if (!text) {
        Log::error("no mesh named \"" + name + "\" (looked for " + path + (error.empty() ? "" : ": " + error) + ")");
        return std::nullopt;
    }
    auto mesh = parseObj(*text, error);
    if (!mesh) Log::error(path + ": " + error);
    return mesh;
}

struct MeshCache {
    std::map<std::tuple<std::string, int, std::string>, std::shared_ptr<const Mesh>> meshes;
};

Mesh build(const std::string& name, int segments) {
    if (name == "box") return makeBox();
    if (name == "cylinder") return makeCylinder(segments);
    if (name == "wedge") return makeWedge();
    if (name == "plane") return makePlane();
    // A file that parses but holds no faces also falls through to the box.
    if (auto mesh = loadObjFile(name); mesh && !mesh->indices.empty()) return std::move(*mesh);
    Log::error("mesh \"" + name + "\" is drawn as a plain box");
    return makeBox();
}

}  // namespace

// An unknown word is logged and the mesh keeps its normals.
Mesh shaded(Mesh mesh, const std::string& shading) {
    if (shading == "flat") return flatShaded(mesh);
    if (shading == "smooth") return smoothShaded(mesh);
    if (!shading.empty()) Log::error("unknown shading \"" + shading + "\" (flat, smooth or none)");
    return mesh;
}

std::shared_ptr<const Mesh> sharedMesh(const std::string& name, int segments, const std::string& shading) {
    // Meshes stay as long as the engine: there are few, and scenes reuse them.
    auto& cache = Engine::currentOwned<MeshCache>().meshes;
    // Only the cylinder depends on `segments`; a fixed 0 for the rest lets boxes asked for with 12
    // and 24 share one entry.
    const auto key = std::make_tuple(name, name == "cylinder" ? segments : 0, shading);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto& slot = cache[key];
    slot = std::make_shared<const Mesh>(shaded(build(name, segments), shading));
    return slot;
}

}  // namespace cv
