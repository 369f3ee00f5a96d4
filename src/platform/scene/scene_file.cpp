/*
 * Turns YAML text into game objects in two stages. Parsing reads the text, checks how far its
 * aliases expand and returns either a root node or an error. buildObjects() then has Builder
 * create pending objects, attach their components and read their fields, and runs the queued
 * references last. Builder keeps going after most errors so that one load can report many, and
 * buildObjects() discards the new objects if the context is not ok, so a file loads whole or not
 * at all.
 */
#include "platform/scene/scene_file.h"

#include <filesystem>
#include <fstream>
#include <yaml-cpp/yaml.h>

#include "platform/core/numbers.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace cv {
namespace {

// Far beyond any scene or template we write; a file past these is refused whole.
constexpr size_t kMaxFileBytes = 16 << 20;
// Bounds the recursion of the check itself as well as of later readers. The node being visited
// counts as a level, so one with 64 collections around it is refused.
constexpr size_t kMaxDepth = 64;
// This is 262144. Lists that each name the list below twice, 18 levels over a scalar, would expand
// to 524287 nodes from a few lines of text.
constexpr size_t kMaxExpandedNodes = 1 << 18;

std::string where(const std::string& label, const YAML::Mark& mark) {
    return LoadContext(label).where({mark.line, mark.column}) + ": ";
}

// Aliases share one node among every place that names it, so a file can hold a node
// inside itself (an alias within its own anchor) or name a node that names another
// many times over (each level doubling what a reader walks). The file is walked as
// its readers will walk it, with bounds on depth and on the nodes visited.
class AliasCheck {
public:
    // The label is kept by reference, so it must outlive the checker.
    explicit AliasCheck(const std::string& label) : label_(label) {}

    std::string check(const YAML::Node& root) {
        walk(root);
        return error_;
    }

private:
    // Goes depth first, with path_ holding only the collections around the current node. Meeting
    // one of those again is a cycle, while an anchor reused by two siblings is allowed. After the
    // first failure the remaining calls return at once, which keeps the first message.
    void walk(const YAML::Node& node) {
        if (!error_.empty()) return;
        for (const YAML::Node& outer : path_)
            if (outer.is(node)) return fail(node, "an alias names a node that contains it");
        if (path_.size() >= kMaxDepth) return fail(node, "nested more than " + std::to_string(kMaxDepth) + " levels deep");
        // Counts visits and not distinct nodes, so a node reached through three aliases counts
        // three times or more, depending on its contents.
        if (++visited_ > kMaxExpandedNodes)
            return fail(node, "its aliases expand to more than " + std::to_string(kMaxExpandedNodes) + " nodes");
        if (!node.IsMap() && !node.IsSequence()) return;
        path_.push_back(node);
        for (const auto& entry : node) {
            if (node.IsMap()) {
                // Keys are walked too, since YAML lets a key be a collection or an alias.
                walk(entry.first);
                walk(entry.second);
            } else {
                walk(entry);
            }
        }
        path_.pop_back();
    }
    void fail(const YAML::Node& node, const std::string& why) { error_ = where(label_, node.Mark()) + why; }

    const std::string& label_;
    std::vector<YAML::Node> path_;
    size_t visited_ = 0;
    std::string error_;
};

ParsedFile parse(const std::string& text, const std::string& label) {
    ParsedFile out;
    out.file = label;
    try {
        const YAML::Node root = YAML::Load(text);
        // The check comes before the root is handed out: on an error out.root stays as it was
        // constructed, and callers must look at error first.
        out.error = AliasCheck(label).check(root);
        if (out.error.empty()) out.root = DataNode(root);
    } catch (const YAML::Exception& e) {
        out.error = where(label, e.mark) + e.msg;
    }
    return out;
}

// Walks the object tree, calling itself through "children". Problems go to the context and the
// walk moves on to the next key, component or object; the caller decides afterwards whether to
// keep the batch.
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
        // The object is recorded in both lists before its keys are read. That way a half-read
        // object is still in the batch to be discarded, and parents come before their children in
        // name lookups.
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
                // The three floats are written through &p.x, which relies on x, y and z lying next
                // to each other. The transform changes only if all three were read.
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
        // A layer name is tried before a number, so a layer whose name is made of digits would win
        // over that index. Text that is neither becomes -1 and fails the range check, which
        // accepts 0 to kLayerCount - 1.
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
            // The type is looked up by key, so it need not come first in the map. A bad entry is
            // skipped so that the ones after it are still checked.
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
            // Attached before its fields are read, so the readers write straight into the object's
            // own component. Fields absent from the file keep the values the component was made
            // with.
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
    ParsedFile out;
    out.file = path;
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    // The size is asked for only when the path is a regular file; a failure here sets ec and is
    // caught together with a failed open.
    const auto size = regular ? std::filesystem::file_size(path, ec) : 0;
    std::ifstream in(path, std::ios::binary);
    if (!regular || ec || !in) {
        out.error = path + ": cannot be read";
        return out;
    }
    if (size > kMaxFileBytes) {
        out.error = path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return out;
    }
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Cut to what was really read, in case the file became shorter after its size was taken.
    text.resize(static_cast<size_t>(in.gcount()));
    return parse(text, path);
}

ParsedFile parseDataText(const std::string& text, const std::string& label) { return parse(text, label); }

// Appends the new objects to batch and returns true, or appends messages to errors, puts batch
// back to its earlier length and returns false.
bool buildObjects(World& world, const ParsedFile& file, std::vector<GameObject*>& batch,
                  std::vector<std::string>& errors, Transform* parent) {
    if (!file.error.empty()) {
        errors.push_back(file.error);
        return false;
    }
    LoadContext ctx(file.file);
    // Marks where this file's objects begin. With 5 objects already in batch and 3 added, a
    // failure discards indices 5 to 7 and leaves the first 5 alone.
    const size_t firstNew = batch.size();
    if (!file.root.isMap() || !file.root["objects"]) {
        ctx.error(file.root, "expected a map with a list of objects under \"objects\"");
    } else {
        for (const auto& [key, value] : file.root.entries())
            if (key.scalar() != "objects") ctx.error(key, "unknown key \"" + key.scalar() + "\"");
        Builder(world, ctx, batch).objectList(file.root["objects"], parent);
        // Must follow the whole object list, so that a field can name an object that appears later
        // in the file.
        ctx.runFixups();
    }
    if (ctx.ok()) return true;
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    // Copied out while the pointers are still in batch, so only this file's objects are passed on
    // to be discarded.
    std::vector<GameObject*> failed(batch.begin() + static_cast<long>(firstNew), batch.end());
    world.discardPending(failed);
    batch.resize(firstNew);
    return false;
}

} // namespace cv
