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
#include <string>
#include <vector>

#include "platform/scene/data_node.h"

namespace cv {

class World;
class GameObject;
class Transform;

struct ParsedFile {
    DataNode root;
    std::string file;
    std::string error;  // "file:line:column: message" when the text is not valid YAML
};

ParsedFile parseDataFile(const std::string& path);
ParsedFile parseDataText(const std::string& text, const std::string& label);

// Builds the file's objects as a pending batch of the world (they go live when the
// caller activates them). On any error nothing is left in the world and errors says why.
bool buildObjects(World& world, const ParsedFile& file, std::vector<GameObject*>& batch,
                  std::vector<std::string>& errors, Transform* parent = nullptr);

} // namespace cv
