#pragma once
// Scene and template data files: a list of objects, each with name, tag, layer, active
// flag, transform, components (a type name and its field values) and children.
//
//   objects:
//     - name: Truck
//       tag: Player
//       position: [0, 1, 0]
//       rotation: [0, 90, 0]      # Euler degrees
//       components:
//         - type: JCar
//           Speed: 3
//       children:
//         - name: WheelFL
//
// Before or between its objects a file may include templates: their objects are built in
// that place, as if written there. A template's "$key" texts take the values given under
// "with" (any value: numbers, lists, names), so several files share one template and set
// only what differs:
//
//   include:
//     - level_controls
//     - {template: truck_base, with: {name: truck1_CVNew, bodyColor: [0.78, 0.16, 0.14, 1]}}
//
// Other root keys are sections that a subsystem registered (the course builder's
// "course"); they build their objects in their place too.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/data_node.h"

namespace cv {

class World;
class GameObject;
class LoadContext;
class Transform;

struct ParsedFile {
    DataNode root;
    std::string file;
    std::string error;  // "file:line:column: message" when the text is not valid YAML
    size_t bytes = 0;   // the text's length
};

// Far beyond any scene or template we write: a file, or a template's text once its values are
// in, past this is refused whole.
constexpr size_t kMaxDataFileBytes = 16 << 20;

ParsedFile parseDataFile(const std::string& path);
ParsedFile parseDataText(const std::string& text, const std::string& label);

// What a section builds with: the world, the batch its objects join, the parent of the
// file's objects, and the builder of objects written in the file's object format.
struct SectionBuild {
    World& world;
    std::vector<GameObject*>& batch;
    Transform* parent;
    // Builds one object (with its children) from an object node, reading with ctx;
    // null when the node is no object. Its errors go to ctx.
    std::function<GameObject*(const DataNode& node, LoadContext& ctx, Transform* parent)> object;
};
using SectionBuilder = std::function<void(SectionBuild& build, const DataNode& section, LoadContext& ctx)>;
// A root key the loader hands to builder.
void registerFileSection(const std::string& key, SectionBuilder builder);

// Builds the file's objects as a pending batch of the world (they go live when the
// caller activates them). On any error nothing is left in the world and errors says why.
[[nodiscard]] bool buildObjects(World& world, const ParsedFile& file, std::vector<GameObject*>& batch,
                                std::vector<std::string>& errors, Transform* parent = nullptr);

}  // namespace cv
