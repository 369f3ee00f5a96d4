#pragma once
// Data files name pictures and fonts by resource name, and write styles and skins as maps:
//   style: {font: verdana, fontSize: 20, bold: true, textColor: [1, 1, 1, 1],
//           padding: [left, right, top, bottom], background: panel, alignment: MiddleCenter, wordWrap: false}
//   skin: {font: verdana, label: {...}, button: {...}, box: {...}, window: {...}}
#include "engine/gui/font.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/texture.h"
#include "engine/scene/field_codec.h"

namespace cv {

template <>
struct FieldCodec<const Texture*> {
    static std::string type() { return "texture"; }
    static void read(const DataNode& n, LoadContext& ctx, const Texture*& v);
    static std::string write(const Texture* v) { return v ? v->name : "none"; }
};

template <>
struct FieldCodec<const Font*> {
    static std::string type() { return "font"; }
    static void read(const DataNode& n, LoadContext& ctx, const Font*& v);
    static std::string write(const Font* v) { return v ? v->name() : "none"; }
};

template <>
struct FieldCodec<GuiStyle> {
    static std::string type() { return "style"; }
    static void read(const DataNode& n, LoadContext& ctx, GuiStyle& v);
    static std::string write(const GuiStyle& v);
};

template <>
struct FieldCodec<GuiSkin> {
    static std::string type() { return "skin"; }
    static void read(const DataNode& n, LoadContext& ctx, GuiSkin& v);
    static std::string write(const GuiSkin& v);
};

}  // namespace cv
