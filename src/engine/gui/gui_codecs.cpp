/*
 * Converts data nodes into textures, fonts, styles and skins, and back into text. A skin is read
 * through the style codec, which in turn uses the texture and font codecs. Values are read in
 * place, so a setting absent from the map keeps what the target already held. Problems are
 * reported through the LoadContext and reading goes on with the next entry. The writers use the
 * same keys the readers accept.
 */
#include "engine/gui/gui_codecs.h"

#include <array>

namespace cv {
namespace {

// The position is the TextAnchor value, used for reading and writing alike, so the order must
// match the enum: MiddleCenter is 4.
constexpr std::array<const char*, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};

// Reads a resource name; "none" or empty leaves the field null.
template <class T, class Find>
void readResource(const DataNode& n, LoadContext& ctx, const T*& v, const char* what, const std::string& file,
                  Find find) {
    std::string name;
    // When the scalar cannot be read, v keeps its earlier value.
    if (!readScalar(n, ctx, name, what)) return;
    if (name.empty() || name == "none") {
        v = nullptr;
        return;
    }
    // Assigned before the test, so an unknown name leaves v null as well as logging an error.
    v = find(name);
    if (!v) ctx.error(n, std::string("no ") + what + " named \"" + name + "\" (content/" + file + ")");
}

void readAnchor(const DataNode& n, LoadContext& ctx, TextAnchor& v) {
    std::string name;
    if (!readScalar(n, ctx, name, "an alignment")) return;
    for (size_t i = 0; i < kAnchorNames.size(); ++i)
        if (name == kAnchorNames[i]) {
            v = static_cast<TextAnchor>(i);
            return;
        }
    // Reached when no name matched; v keeps the alignment it had. The comparison is exact, so case
    // matters.
    ctx.error(n, "unknown alignment \"" + name + "\" (UpperLeft ... LowerRight)");
}

// Calls read(key, value) for every entry of a map.
template <class Fn>
void forEachEntry(const DataNode& n, LoadContext& ctx, const char* what, Fn read) {
    if (!n.isMap()) {
        ctx.error(n, std::string("expected ") + what + " as a map");
        return;
    }
    // The key goes along as text for comparing and as a node, so that an error about an unknown
    // key can point at the key itself.
    for (const auto& [key, value] : n.entries()) read(key.scalar(), key, value);
}

}  // namespace

// A picture that is missing or cannot be read must not take its screen down with it: the element
// shows as a plain rectangle in its own colour, and the log names the place.
void FieldCodec<const Texture*>::read(const DataNode& n, LoadContext& ctx, const Texture*& v) {
    std::string name;
    if (!readScalar(n, ctx, name, "texture")) return;
    if (name.empty() || name == "none") {
        v = nullptr;
        return;
    }
    v = Textures::find(name);
    if (v) return;
    ctx.warn(n, "no texture named \"" + name + "\" (content/textures/" + name + ".png); drawn as a plain rectangle");
    constexpr const char* kPlain = "plain rectangle";
    v = Textures::find(kPlain);
    if (!v) v = &Textures::solid(kPlain, 1, 1, vec4(1));
}

void FieldCodec<const Font*>::read(const DataNode& n, LoadContext& ctx, const Font*& v) {
    readResource(n, ctx, v, "font", "fonts/" + n.scalar() + ".ttf",
                 [](const std::string& s) { return Fonts::find(s); });
}

// The padding is read as four floats starting at left, so GuiOffsets must keep left, right, top
// and bottom next to each other in that order. An unknown key is reported without stopping the
// rest.
void FieldCodec<GuiStyle>::read(const DataNode& n, LoadContext& ctx, GuiStyle& v) {
    forEachEntry(n, ctx, "a style", [&](const std::string& key, const DataNode& keyNode, const DataNode& value) {
        if (key == "font")
            FieldCodec<const Font*>::read(value, ctx, v.font);
        else if (key == "fontSize")
            FieldCodec<int>::read(value, ctx, v.fontSize);
        else if (key == "bold")
            FieldCodec<bool>::read(value, ctx, v.bold);
        else if (key == "textColor")
            FieldCodec<vec4>::read(value, ctx, v.textColor);
        else if (key == "padding")
            readFloats(value, ctx, &v.padding.left, 4, "[left, right, top, bottom]");
        else if (key == "background")
            FieldCodec<const Texture*>::read(value, ctx, v.background);
        else if (key == "alignment")
            readAnchor(value, ctx, v.alignment);
        else if (key == "wordWrap")
            FieldCodec<bool>::read(value, ctx, v.wordWrap);
        else
            ctx.error(keyNode, "a style has no setting \"" + key + "\"");
    });
}

// Writes all eight settings, defaults included, with the padding in the order the reader expects.
// The alignment indexes the name table directly, so it must be a value from 0 to 8.
std::string FieldCodec<GuiStyle>::write(const GuiStyle& v) {
    const GuiOffsets& p = v.padding;
    return "{font: " + FieldCodec<const Font*>::write(v.font) + ", fontSize: " + std::to_string(v.fontSize) +
           ", bold: " + FieldCodec<bool>::write(v.bold) + ", textColor: " + FieldCodec<vec4>::write(v.textColor) +
           ", padding: " + FieldCodec<vec4>::write({p.left, p.right, p.top, p.bottom}) +
           ", background: " + FieldCodec<const Texture*>::write(v.background) +
           ", alignment: " + kAnchorNames[static_cast<size_t>(v.alignment)] +
           ", wordWrap: " + FieldCodec<bool>::write(v.wordWrap) + "}";
}

// Styles are merged into those already in v: label: {fontSize: 20} changes that size and leaves
// the label's other settings alone. The skin's own font is a separate field and is not copied into
// the styles.
void FieldCodec<GuiSkin>::read(const DataNode& n, LoadContext& ctx, GuiSkin& v) {
    forEachEntry(n, ctx, "a skin", [&](const std::string& key, const DataNode& keyNode, const DataNode& value) {
        if (key == "font")
            FieldCodec<const Font*>::read(value, ctx, v.font);
        else if (key == "label")
            FieldCodec<GuiStyle>::read(value, ctx, v.label);
        else if (key == "button")
            FieldCodec<GuiStyle>::read(value, ctx, v.button);
        else if (key == "box")
            FieldCodec<GuiStyle>::read(value, ctx, v.box);
        else if (key == "window")
            FieldCodec<GuiStyle>::read(value, ctx, v.window);
        else
            ctx.error(keyNode, "a skin has no style \"" + key + "\"");
    });
}

std::string FieldCodec<GuiSkin>::write(const GuiSkin& v) {
    using S = FieldCodec<GuiStyle>;
    return "{font: " + FieldCodec<const Font*>::write(v.font) + ", label: " + S::write(v.label) +
           ", button: " + S::write(v.button) + ", box: " + S::write(v.box) + ", window: " + S::write(v.window) + "}";
}

}  // namespace cv
