#include "platform/scene/scene_file.h"

#include <fstream>
#include <sstream>
#include <yaml-cpp/yaml.h>

#include "platform/core/numbers.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace cv {
namespace {

ParsedFile parse(const std::string& text, const std::string& label) {
    ParsedFile out;
    out.file = label;
    try {
        out.root = DataNode(YAML::Load(text));
    } catch (const YAML::Exception& e) {
        out.error = label + ":" + std::to_string(e.mark.line + 1) + ":" + std::to_string(e.mark.column + 1) + ": " +
                    e.msg;
    }
    return out;
}

class Builder {
public:
    Builder(World& world, LoadContext& ctx, std::vector<GameObject*>& batch) : world_(world), ctx_(ctx), batch_(batch) {}

    void objectList(const DataNode& list, Transform* parent) {
        if (!list.isSequence()) {
            ctx_.error(list, "expected a list of objects");
            return;
        }
        for (const DataNode& item : list.items()) object(item, parent);
    }

private:
    void object(const DataNode& node, Transform* parent) {
        if (!node.isMap()) {
            ctx_.error(node, "expected an object (a map with at least a name)");
            return;
        }
        std::string name;
        if (!node["name"] || !readScalar(node["name"], ctx_, name, "an object name")) {
            if (!node["name"]) ctx_.error(node, "object without a name");
            return;
        }
        GameObject& o = world_.createPending(name, parent);
        batch_.push_back(&o);
        ctx_.addObject(o);
        for (const auto& [keyNode, value] : node.entries()) {
            const std::string& key = keyNode.scalar();
            if (key == "name") continue;
            if (key == "tag") {
                std::string tag;
                if (readScalar(value, ctx_, tag, "a tag")) o.setTag(tag);
            } else if (key == "layer") {
                layer(o, value);
            } else if (key == "active") {
                bool active = true;
                if (readScalar(value, ctx_, active, "true or false")) o.setActive(active);
            } else if (key == "position") {
                vec3 p(0.0f);
                if (readFloats(value, ctx_, &p.x, 3, "[x, y, z]")) o.transform().setLocalPosition(p);
            } else if (key == "rotation") {
                vec3 e(0.0f);
                if (readFloats(value, ctx_, &e.x, 3, "[x, y, z] in degrees")) o.transform().setLocalEulerAngles(e);
            } else if (key == "scale") {
                vec3 s(1.0f);
                if (readFloats(value, ctx_, &s.x, 3, "[x, y, z]")) o.transform().setLocalScale(s);
            } else if (key == "components") {
                components(o, value);
            } else if (key == "children") {
                objectList(value, &o.transform());
            } else {
                ctx_.error(keyNode, "unknown object key \"" + key + "\"");
            }
        }
    }

    void layer(GameObject& o, const DataNode& value) {
        std::string text;
        if (!readScalar(value, ctx_, text, "a layer name or number")) return;
        int index = layerIndex(text);
        if (index < 0) index = parseNumber<int>(text).value_or(-1);
        if (index < 0 || index >= kLayerCount) ctx_.error(value, "unknown layer \"" + text + "\"");
        else o.setLayer(index);
    }

    void components(GameObject& o, const DataNode& list) {
        if (!list.isSequence()) {
            ctx_.error(list, "expected a list of components");
            return;
        }
        for (const DataNode& item : list.items()) {
            if (!item.isMap() || !item["type"]) {
                ctx_.error(item, "a component needs a type");
                continue;
            }
            std::string typeName;
            if (!readScalar(item["type"], ctx_, typeName, "a component type")) continue;
            const ComponentType* type = ComponentRegistry::instance().find(typeName);
            if (!type) {
                ctx_.error(item["type"], "unknown component type \"" + typeName + "\"");
                continue;
            }
            Component& c = o.attach(type->make());
            for (const auto& [keyNode, value] : item.entries()) {
                const std::string& key = keyNode.scalar();
                if (key == "type") continue;
                if (const FieldInfo* f = type->field(key)) f->read(c, value, ctx_);
                else ctx_.error(keyNode, "component " + typeName + " has no field \"" + key + "\"");
            }
        }
    }

    World& world_;
    LoadContext& ctx_;
    std::vector<GameObject*>& batch_;
};

} // namespace

ParsedFile parseDataFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParsedFile out;
        out.file = path;
        out.error = path + ": cannot be read";
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

ParsedFile parseDataText(const std::string& text, const std::string& label) { return parse(text, label); }

bool buildObjects(World& world, const ParsedFile& file, std::vector<GameObject*>& batch,
                  std::vector<std::string>& errors, Transform* parent) {
    if (!file.error.empty()) {
        errors.push_back(file.error);
        return false;
    }
    LoadContext ctx(file.file);
    const size_t firstNew = batch.size();
    if (!file.root.isMap() || !file.root["objects"]) {
        ctx.error(file.root, "expected a map with a list of objects under \"objects\"");
    } else {
        for (const auto& [key, value] : file.root.entries())
            if (key.scalar() != "objects") ctx.error(key, "unknown key \"" + key.scalar() + "\"");
        Builder(world, ctx, batch).objectList(file.root["objects"], parent);
        ctx.runFixups();
    }
    if (ctx.ok()) return true;
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    std::vector<GameObject*> failed(batch.begin() + static_cast<long>(firstNew), batch.end());
    world.discardPending(failed);
    batch.resize(firstNew);
    return false;
}

} // namespace cv
