/*
 * Turns a truck template into a display model: it fetches the template's objects, strips them with
 * lookOnly, builds the rest under this object and activates it.
 */
#include "menus/ShowroomTruck.h"

#include <yaml-cpp/yaml.h>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

namespace {

bool isLook(const std::string& type) { return type == "MeshFilter" || type == "MeshRenderer"; }

// The objects of a data file with only their names, transforms, children and look.
YAML::Node lookOnly(const YAML::Node& objects) {
    YAML::Node out(YAML::NodeType::Sequence);
    for (const YAML::Node& object : objects) {
        if (!object.IsMap()) continue;
        YAML::Node copy(YAML::NodeType::Map);
        // yaml-cpp nodes share their data when assigned, so the values are cloned to keep the copy
        // apart from the template.
        for (const char* key : {"name", "active", "position", "rotation", "scale"})
            if (object[key]) copy[key] = YAML::Clone(object[key]);
        if (const YAML::Node components = object["components"]; components && components.IsSequence()) {
            YAML::Node kept(YAML::NodeType::Sequence);
            for (const YAML::Node& c : components)
                if (c.IsMap() && c["type"] && isLook(c["type"].Scalar())) kept.push_back(YAML::Clone(c));
            // An object without a mesh still goes into the output, since its transform places the
            // children below it.
            if (kept.size() > 0) copy["components"] = kept;
        }
        if (const YAML::Node children = object["children"]; children && children.IsSequence())
            copy["children"] = lookOnly(children);
        out.push_back(copy);
    }
    return out;
}

}  // namespace

void ShowroomTruck::onCreate() {
    cv::ParsedFile file;
    file.file = truckTemplate;
    const cv::DataNode objects = engine().scenes().templateObjects(truckTemplate, file.error);
    // Without objects the root stays unset, and the build gets file.error as templateObjects left
    // it.
    if (objects) {
        YAML::Node root(YAML::NodeType::Map);
        root["objects"] = lookOnly(objects.yaml());
        file.root = cv::DataNode(root);
    }
    std::vector<std::string> errors;
    std::vector<cv::GameObject*> batch;
    if (!cv::buildObjects(world(), file, batch, errors, &transform())) {
        for (const std::string& e : errors) cv::Log::error(e);
        cv::Log::error("ShowroomTruck on \"" + gameObject().name() + "\": cannot show the truck template \"" +
                       truckTemplate + "\"");
        return;
    }
    // The batch is activated only after a successful build; on failure the errors are logged and
    // this step is not reached.
    world().activatePending(batch);
}
