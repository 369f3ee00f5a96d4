/*
 * Turns YAML text into parsed data, and parsed data into pending objects of a world. parseDataFile
 * and parseDataText both go through a process-wide cache to the YAML parser and then AliasCheck,
 * so a root reaches the builders after its depth and size have been checked. buildObjects hands
 * the result to FileBuild, which takes the root keys in file order: object lists go to Builder,
 * includes are expanded by the SceneManager and come back as nested files, and other keys go to
 * registered sections. They share one batch and one Budget. Errors are gathered along the way,
 * fixups run after the last file, and a single error discards what the call built.
 */
#include "engine/scene/scene_file.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <yaml-cpp/yaml.h>

#include "engine/core/numbers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace cv {
namespace {

// Far beyond any scene or template we write; a file past these is refused whole.
constexpr size_t kMaxDepth = 64;
// 1 << 18 is 262144 visits, not distinct nodes: a list reached through three aliases counts three
// times with its contents, and map keys count as well as values.
constexpr size_t kMaxExpandedNodes = 1 << 18;

// The mark counts lines from zero, and LoadContext turns it into the position text, so parse
// errors and alias errors read alike.
std::string where(const std::string& label, const YAML::Mark& mark) {
    return LoadContext(label).where({mark.line, mark.column}) + ": ";
}

// Aliases share one node among every place that names it, so a file can hold a node
// inside itself (an alias within its own anchor) or name a node that names another
// many times over (each level doubling what a reader walks). The file is walked as
// its readers will walk it, with bounds on depth and on the nodes visited.
class AliasCheck {
public:
    explicit AliasCheck(const std::string& label) : label_(label) {}

    std::string check(const YAML::Node& root) {
        walk(root);
        return error_;
    }

private:
    // Depth first, with path_ holding the maps and lists that are open above this node. Only a
    // match with one of those is a circle; the same node met again beside them is an ordinary
    // shared alias. The first error stays, because walks started after it return at once.
    void walk(const YAML::Node& node) {
        if (!error_.empty()) return;
        for (const YAML::Node& outer : path_)
            if (outer.is(node)) return fail(node, "an alias names a node that contains it");
        // The root is met with an empty path, so a node with 64 open maps or lists above it is
        // refused, even a plain scalar. This also bounds how deep the recursion here and in
        // Builder can go.
        if (path_.size() >= kMaxDepth)
            return fail(node, "nested more than " + std::to_string(kMaxDepth) + " levels deep");
        // Six lists of ten aliases, one naming the next, come to over a million visits from a few
        // lines of text; the count stops that walk after 262144.
        if (++visited_ > kMaxExpandedNodes)
            return fail(node, "its aliases expand to more than " + std::to_string(kMaxExpandedNodes) + " nodes");
        if (!node.IsMap() && !node.IsSequence()) return;
        // Comes before the entries are walked, so a map with a repeated key is refused before
        // anything below it is looked at.
        if (node.IsMap()) refuseDuplicateKeys(node);
        if (!error_.empty()) return;
        path_.push_back(node);
        for (const auto& entry : node) {
            if (node.IsMap()) {
                walk(entry.first);
                walk(entry.second);
            } else {
                walk(entry);
            }
        }
        path_.pop_back();
    }
    void fail(const YAML::Node& node, const std::string& why) { error_ = where(label_, node.Mark()) + why; }

    // The parser keeps both of two equal keys in one map, and each reader would see only one.
    void refuseDuplicateKeys(const YAML::Node& map) {
        // Keys are compared by their text, so 1 and "1" count as equal. Keys that are maps or
        // lists are passed over.
        std::map<std::string, YAML::Mark> seen;
        for (const auto& entry : map) {
            if (!entry.first.IsScalar()) continue;
            const auto [first, fresh] = seen.emplace(entry.first.Scalar(), entry.first.Mark());
            if (!fresh)
                return fail(entry.first, "the key \"" + entry.first.Scalar() +
                                             "\" is given twice in one map (first on line " +
                                             std::to_string(first->second.line + 1) + ")");
        }
    }

    // A reference, so the label must outlive the check. parseNow uses the check within one
    // statement while its own label is alive.
    const std::string& label_;
    std::vector<YAML::Node> path_;
    size_t visited_ = 0;
    std::string error_;
};

// Gives a ParsedFile in either case: root is set only when the text parses and the alias check
// finds nothing, otherwise error holds the reason. An empty text is no error here; it parses to a
// null node, which FileBuild refuses later for lacking a map.
ParsedFile parseNow(const std::string& text, const std::string& label) {
    ParsedFile out;
    out.file = label;
    out.bytes = text.size();
    try {
        const YAML::Node root = YAML::Load(text);
        out.error = AliasCheck(label).check(root);
        if (out.error.empty()) out.root = DataNode(root);
    } catch (const YAML::Exception& e) {
        out.error = where(label, e.mark) + e.msg;
    }
    return out;
}

// Every engine of a process reads the same scenes and templates (tests and benchmarks open
// many one after another), so a text is parsed once; the loader only reads parsed nodes.
// A text that changes is a new entry; past kMaxCachedBytes the cache starts afresh.
constexpr size_t kMaxCachedBytes = 64 << 20;

// The label is part of the key because error texts carry it: the same bytes under two names need
// two entries. Failed parses are kept too. The result is returned by value, so no caller holds a
// reference into the map when clear() empties it.
ParsedFile parse(const std::string& text, const std::string& label) {
    static std::map<std::pair<std::string, std::string>, ParsedFile> cache;
    static size_t cachedBytes = 0;
    std::pair<std::string, std::string> key(label, text);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cachedBytes + text.size() > kMaxCachedBytes) {
        cache.clear();
        cachedBytes = 0;
    }
    cachedBytes += text.size();
    // Moving key does not disturb parseNow, which reads the separate text and label parameters.
    return cache.emplace(std::move(key), parseNow(text, label)).first->second;
}

// A static inside the function exists from the first call on, so sections can be registered during
// static initialisation, whatever order the source files are initialised in.
std::map<std::string, SectionBuilder>& sections() {
    static std::map<std::string, SectionBuilder> table;
    return table;
}

// Templates include templates; deeper than this they include each other in a circle.
constexpr int kMaxIncludeDepth = 8;

// What one build may grow to in all, its includes' own includes counted: far beyond real
// content, yet a file that includes itself many times at each level, or doubles its values at
// each, is refused long before it fills the memory.
constexpr size_t kMaxBuiltObjects = 100000;
constexpr size_t kMaxIncludes = 10000;
// Counts the text of included templates after their values are in; the outermost file's own length
// is not added.
constexpr size_t kMaxIncludedBytes = 16 << 20;

// The build's running totals; once one is past its bound the build stops with one error.
struct Budget {
    size_t includes = 0;
    size_t bytes = 0;
    bool spent = false;

    // Reports the first refusal alone. Afterwards object() and includes() return early on spent,
    // so one oversized build does not produce thousands of errors.
    bool refuse(LoadContext& ctx, const DataNode& at, const std::string& why) {
        if (!spent) ctx.error(at, why);
        spent = true;
        return false;
    }
};

// Holds references and nothing of its own, so FileBuild makes one on the spot for each list or
// section object; the batch and the budget carry the state from one to the next.
class Builder {
public:
    Builder(World& world, LoadContext& ctx, std::vector<GameObject*>& batch, Budget& budget)
        : world_(world), ctx_(ctx), batch_(batch), budget_(budget) {}

    void objectList(const DataNode& list, Transform* parent) {
        if (!list.isSequence()) {
            ctx_.error(list, "expected a list of objects");
            return;
        }
        for (const DataNode& item : list.items()) object(item, parent);
    }

    // Builds one object and, through objectList, its children. Null means that nothing was
    // created. A bad key or value on an object that has a name is reported to the context and the
    // object is still returned, so one load can list many mistakes; the recorded errors make the
    // whole build fail in the end.
    GameObject* object(const DataNode& node, Transform* parent) {
        if (!node.isMap()) {
            ctx_.error(node, "expected an object (a map with at least a name)");
            return nullptr;
        }
        if (budget_.spent) return nullptr;
        // Measures the whole batch, so objects the caller had put there before the build count as
        // well.
        if (batch_.size() >= kMaxBuiltObjects) {
            budget_.refuse(ctx_, node,
                           "more than " + std::to_string(kMaxBuiltObjects) + " objects in one scene or template");
            return nullptr;
        }
        std::string name;
        // The name is needed before the object can be created, so it is looked up ahead of the
        // loop over the keys and may stand anywhere in the map.
        if (!node["name"] || !readScalar(node["name"], ctx_, name, "an object name")) {
            if (!node["name"]) ctx_.error(node, "object without a name");
            return nullptr;
        }
        GameObject& o = world_.createPending(name, parent);
        // Joins the batch before its keys are read, which puts parents ahead of their children: a
        // Truck with a child WheelFL gives [Truck, WheelFL]. SceneManager::instantiate relies on
        // this when it takes the front of the batch as the root.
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
                // The reader gets a pointer to x and a count of 3, so this relies on x, y and z
                // lying next to each other in vec3.
                if (readWorldFloats(value, ctx_, &p.x, 3, "[x, y, z]")) o.transform().setLocalPosition(p);
            } else if (key == "rotation") {
                vec3 e(0.0f);
                if (readFloats(value, ctx_, &e.x, 3, "[x, y, z] in degrees")) o.transform().setLocalEulerAngles(e);
            } else if (key == "scale") {
                vec3 s(1.0f);
                if (readWorldFloats(value, ctx_, &s.x, 3, "[x, y, z]")) o.transform().setLocalScale(s);
            } else if (key == "components") {
                components(o, value);
            } else if (key == "children") {
                objectList(value, &o.transform());
            } else {
                ctx_.error(keyNode, "unknown object key \"" + key + "\"");
            }
        }
        return &o;
    }

private:
    void layer(GameObject& o, const DataNode& value) {
        std::string text;
        if (!readScalar(value, ctx_, text, "a layer name or number")) return;
        // A name is tried first and a number second. With no layer named "7", that text is read as
        // index 7 and accepted if it is below kLayerCount; a text that is neither ends as -1 and
        // is reported.
        int index = layerIndex(text);
        if (index < 0) index = parseNumber<int>(text).value_or(-1);
        if (index < 0 || index >= kLayerCount)
            ctx_.error(value, "unknown layer \"" + text + "\"");
        else
            o.setLayer(index);
    }

    // An entry without a usable type is reported and skipped, and the entries after it are still
    // attached and checked.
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
            // The type was looked up before this loop, so it need not come first in the map.
            // Fields are read in file order into the component that is already attached to the
            // object.
            for (const auto& [keyNode, value] : item.entries()) {
                const std::string& key = keyNode.scalar();
                if (key == "type") continue;
                if (const FieldInfo* f = type->field(key))
                    f->read(c, value, ctx_);
                else
                    ctx_.error(keyNode, "component " + typeName + " has no field \"" + key + "\"");
            }
        }
    }

    World& world_;
    LoadContext& ctx_;
    std::vector<GameObject*>& batch_;
    Budget& budget_;
};

}  // namespace

// Failures come back in error, with the path in front. The size is checked before the buffer is
// made, so an oversized file is never read into memory.
ParsedFile parseDataFile(const std::string& path) {
    ParsedFile out;
    out.file = path;
    std::error_code ec;
    // A folder or a device can exist and even open as a stream, so being a regular file is tested
    // separately.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    const auto size = regular ? std::filesystem::file_size(path, ec) : 0;
    std::ifstream in(path, std::ios::binary);
    if (!regular || ec || !in) {
        out.error = path + ": cannot be read";
        return out;
    }
    if (size > kMaxDataFileBytes) {
        out.error = path + ": larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
        return out;
    }
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // The file may have become shorter since it was measured; cutting to the count really read
    // keeps trailing zero bytes out of the parser.
    text.resize(static_cast<size_t>(in.gcount()));
    return parse(text, path);
}

ParsedFile parseDataText(const std::string& text, const std::string& label) { return parse(text, label); }

namespace {

// One file's root keys in order, each file of the load reading with its own context.
class FileBuild {
public:
    FileBuild(World& world, std::vector<GameObject*>& batch, Transform* parent)
        : world_(world), batch_(batch), parent_(parent) {}

    // Builds one file into the shared batch and calls itself through includes(). outer is the
    // including file's context, null for the first file, and depth is the number of includes above
    // this one.
    void file(const ParsedFile& file, LoadContext* outer, int depth) {
        if (!file.error.empty()) {
            errors_.push_back(file.error);
            return;
        }
        // Contexts are held by pointer so that ctx, and the outer that inner contexts were given,
        // stay in place when a nested include makes contexts_ grow. They also have to live until
        // finish() runs their fixups.
        LoadContext& ctx = *contexts_.emplace_back(std::make_unique<LoadContext>(file.file, outer));
        const DataNode& root = file.root;
        bool builds = false;
        // Looks for at least one key that can build something. Without this pass a file holding
        // only name and tag would give two unknown key errors instead of one that says what was
        // expected.
        if (root.isMap())
            for (const auto& [key, value] : root.entries())
                builds |= key.scalar() == "objects" || key.scalar() == "include" || sections().count(key.scalar()) > 0;
        if (!builds) {
            ctx.error(root, "expected a map with a list of objects under \"objects\"");
            return;
        }
        // File order decides batch order: an include written above objects puts the template's
        // objects first.
        for (const auto& [keyNode, value] : root.entries()) {
            const std::string& key = keyNode.scalar();
            if (key == "objects") {
                Builder(world_, ctx, batch_, budget_).objectList(value, parent_);
            } else if (key == "include") {
                includes(value, ctx, depth);
            } else if (auto it = sections().find(key); it != sections().end()) {
                // A section can build objects in the file format through this function and share
                // the same budget, so it may get null once the budget is spent. The function
                // points at this FileBuild, which lives only as long as the buildObjects call, so
                // a section must not keep it.
                SectionBuild build{world_, batch_, parent_,
                                   [this](const DataNode& node, LoadContext& c, Transform* parent) {
                                       return Builder(world_, c, batch_, budget_).object(node, parent);
                                   }};
                it->second(build, value, ctx);
            } else {
                ctx.error(keyNode, "unknown key \"" + key + "\"");
            }
        }
    }

    // Every reference resolves once all files have built their objects.
    bool finish(std::vector<std::string>& errors) {
        // Two passes, so that an error a fixup adds to another file's context is still collected.
        for (auto& ctx : contexts_) ctx->runFixups();
        for (auto& ctx : contexts_) errors_.insert(errors_.end(), ctx->errors().begin(), ctx->errors().end());
        errors.insert(errors.end(), errors_.begin(), errors_.end());
        // Judges by this build's errors alone; what the caller already had in its list does not
        // make the build fail.
        return errors_.empty();
    }

private:
    void includes(const DataNode& list, LoadContext& ctx, int depth) {
        if (!list.isSequence()) {
            ctx.error(list, "expected a list of templates to include");
            return;
        }
        for (const DataNode& item : list.items()) {
            if (budget_.spent) return;
            // An include is either a plain template name or a map with template and with.
            const DataNode name = item.isMap() ? item["template"] : item;
            std::string templateName;
            if (!name || !readScalar(name, ctx, templateName, "a template name")) {
                if (!name) ctx.error(item, "an include needs \"template\"");
                continue;
            }
            if (item.isMap())
                for (const auto& [key, value] : item.entries())
                    if (key.scalar() != "template" && key.scalar() != "with")
                        ctx.error(key, "unknown include key \"" + key.scalar() + "\"");
            // The first file has depth 0, so a chain of eight templates below it is built and an
            // include written in the eighth is refused.
            if (depth >= kMaxIncludeDepth) {
                ctx.error(name, "templates include each other in a circle (\"" + templateName + "\")");
                continue;
            }
            const DataNode with = item.isMap() ? item["with"] : DataNode();
            if (with && !with.isMap()) {
                ctx.error(with, "expected the template's values as a map");
                continue;
            }
            std::string error;
            // Counted before the template is looked up, so an include that then fails has used up
            // its place as well.
            if (++budget_.includes > kMaxIncludes) {
                budget_.refuse(ctx, name,
                               "the includes reach more than " + std::to_string(kMaxIncludes) + " templates in all");
                return;
            }
            // The pointer leads into one of the SceneManager's maps. Nested includes may add
            // entries while it is in use, which does not move existing ones, but
            // SceneManager::addTemplate clears expanded templates and must not run during a build.
            const ParsedFile* expanded = world_.engine().scenes().expandTemplate(templateName, with, error);
            if (!expanded) {
                ctx.error(name, error);
                continue;
            }
            // A cached expansion is charged again at each use, since its objects are built again:
            // a 40 KB template reaches the 16 MB bound at its 410th include.
            if ((budget_.bytes += expanded->bytes) > kMaxIncludedBytes) {
                budget_.refuse(
                    ctx, name,
                    "the includes reach more than " + std::to_string(kMaxIncludedBytes >> 20) + " MB of text in all");
                return;
            }
            file(*expanded, &ctx, depth + 1);
        }
    }

    World& world_;
    std::vector<GameObject*>& batch_;
    Transform* parent_;
    Budget budget_;
    std::vector<std::unique_ptr<LoadContext>> contexts_;
    std::vector<std::string> errors_;
};

}  // namespace

// Registering a key again replaces its builder. FileBuild tests for "objects" and "include" before
// it looks here, so a builder under either name is not called.
void registerFileSection(const std::string& key, SectionBuilder builder) { sections()[key] = std::move(builder); }

bool buildObjects(World& world, const ParsedFile& file, std::vector<GameObject*>& batch,
                  std::vector<std::string>& errors, Transform* parent) {
    // Marks where this call's objects begin. If the batch held 3 objects and 5 were added before
    // an error, those 5 are discarded and the batch goes back to 3.
    const size_t firstNew = batch.size();
    FileBuild build(world, batch, parent);
    build.file(file, nullptr, 0);
    // Success does not promise any objects: a file with an empty list builds nothing and still
    // returns true.
    if (build.finish(errors)) return true;
    std::vector<GameObject*> failed(batch.begin() + static_cast<long>(firstNew), batch.end());
    world.discardPending(failed);
    batch.resize(firstNew);
    return false;
}

}  // namespace cv
