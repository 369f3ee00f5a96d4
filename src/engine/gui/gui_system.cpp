/*
 * Turns immediate-mode GUI calls into draw commands and keeps the register of GUI texture
 * elements. beginGui opens a pass by emptying the draw list, resetting skin, tints, transform and
 * areas, and sampling the pointer once. The drawing calls that follow meet in record, which
 * applies the innermost area's origin, the transform and the tints, so changes to these affect
 * later calls only. endGui drops areas left open and lets the focus ring finish the frame.
 * Elements stand apart from passes: they are added and removed one by one and sorted on request.
 */
#include "engine/gui/gui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/texture.h"

namespace cv {
namespace {

// The picture lives in the engine's texture table, so the style can hold its bare address; making
// it again under the same name replaces it at that address.
GuiStyle panelStyle(const char* textureName, vec4 colour, TextAnchor alignment, GuiOffsets padding) {
    GuiStyle s;
    s.background = &Textures::solid(textureName, 4, 4, colour);
    s.alignment = alignment;
    s.padding = padding;
    return s;
}

GuiSkin makeDefaultSkin() {
    GuiSkin skin;
    skin.font = Fonts::defaultFont();
    if (!skin.font) Log::warning(std::string("GUI: the default font \"") + Fonts::defaultName + "\" is missing");
    skin.button = panelStyle("gui.button", {0.35f, 0.35f, 0.35f, 0.9f}, TextAnchor::MiddleCenter, {6, 6, 3, 3});
    skin.box = panelStyle("gui.box", {0.1f, 0.1f, 0.1f, 0.6f}, TextAnchor::UpperCenter, {4, 4, 4, 4});
    skin.window = panelStyle("gui.window", {0.15f, 0.15f, 0.15f, 0.85f}, TextAnchor::UpperCenter, {8, 8, 18, 8});
    return skin;
}

}  // namespace

// skin_ copies defaultSkin_, which works because the header declares defaultSkin_ first; swapped,
// the copy would read a skin not yet built.
GuiSystem::GuiSystem(Engine& engine) : engine_(engine), defaultSkin_(makeDefaultSkin()), skin_(defaultSkin_) {
    areas_.reserve(8);
}

GuiSystem* GuiSystem::current() { return Engine::exists() ? Engine::current().system<GuiSystem>() : nullptr; }

GuiStyle GuiSystem::resolved(const GuiStyle& style) const {
    GuiStyle s = style;
    // The result can still be null when the default font is missing, so users of a resolved style
    // must check it.
    if (!s.font) s.font = skin_.font ? skin_.font : defaultSkin_.font;
    if (s.fontSize <= 0) s.fontSize = GuiStyle::defaultFontSize;
    return s;
}

GuiDrawCommand& GuiSystem::record(GuiDrawKind kind, const GuiRect& rect, const GuiContent& content,
                                  const GuiStyle& style) {
    GuiDrawCommand& c = drawList_.add();
    c.kind = kind;
    c.rect = rect;
    // Area coordinates become GUI space before the transform is applied, since the matrix works on
    // GUI space.
    c.rect.x += areaOrigin().x;
    c.rect.y += areaOrigin().y;
    const glm::mat2 turn(matrix_);
    const vec2 shift(matrix_[2]);
    const float angle = std::atan2(turn[0][1], turn[0][0]);
    // Without a turn, the matrix inverted below would be all zeros and have no inverse, so a plain
    // shift moves the rectangle instead.
    if (std::fabs(angle) < 1e-6f) {
        c.rect.x += shift.x;
        c.rect.y += shift.y;
    } else {
        // The point the turn keeps in place: M p = p.
        c.pivot = glm::inverse(glm::mat2(1.0f) - turn) * shift;
        // The rectangle stays unturned here; pivot and rotation carry the whole transform, shift
        // included. A half turn with shift (200, 100) has its fixed point at (100, 50).
        c.rotation = angle * kRadToDeg;
    }
    c.text.assign(content.text.data(), content.text.size());
    c.image = content.image;
    c.style = resolved(style);
    c.color = color;
    // color tints the background too: alpha 0.5 in both gives the background 0.25.
    c.backgroundColor = color * backgroundColor;
    return c;
}

void GuiSystem::label(const GuiRect& rect, const GuiContent& content, const GuiStyle& style) {
    record(GuiDrawKind::Label, rect, content, style);
}

bool GuiSystem::button(const GuiRect& rect, const GuiContent& content, const GuiStyle& style) {
    record(GuiDrawKind::Button, rect, content, style);
    if (!pressPending_) return false;
    // The press is taken back through the transform and the area, so a turned button is tested
    // against its plain rectangle. With no transform and an area at (100, 50), a press at (130,
    // 60) becomes (30, 10).
    const vec2 local = vec2(glm::inverse(matrix_) * vec3(pressPoint_, 1)) - areaOrigin();
    if (!rect.contains(local)) return false;
    // Taking the press here keeps a later button that overlaps this one from firing as well.
    pressPending_ = false;
    return true;
}

void GuiSystem::box(const GuiRect& rect, const GuiContent& content, const GuiStyle& style) {
    record(GuiDrawKind::Box, rect, content, style);
}

void GuiSystem::drawTexture(const GuiRect& rect, const Texture* texture) {
    record(GuiDrawKind::Texture, rect, GuiContent(texture), skin_.label);
}

void GuiSystem::beginArea(const GuiRect& rect) {
    // Origins add up before the push: an area at (20, 10) inside one at (100, 50) starts at (120,
    // 60).
    areas_.push_back({areaOrigin() + vec2(rect.x, rect.y), {rect.width, rect.height}, {}, 0});
}

void GuiSystem::beginArea(const GuiRect& rect, const GuiContent& title, const GuiStyle& style) {
    // The title sits in the top padding, above the content the area lays out.
    GuiStyle titled = style;
    // Height 100 and a top padding of 18 give a bottom padding of 82, which leaves the title an
    // 18-pixel strip.
    titled.padding.bottom = std::max(0.0f, rect.height - style.padding.top);
    titled.padding.top = 0;
    // The box must be recorded before the push, because rect is relative to the enclosing area;
    // afterwards its offset would count twice.
    box(rect, title, titled);
    areas_.push_back(
        {areaOrigin() + vec2(rect.x, rect.y), {rect.width, rect.height}, style.padding, style.padding.top});
}

void GuiSystem::endArea() {
    if (areas_.empty())
        Log::warning("GUI: endArea without an open area");
    else
        areas_.pop_back();
}

void GuiSystem::layoutLabel(const GuiContent& content) {
    Area& area = areas_.empty() ? screenArea_ : areas_.back();
    const GuiStyle& style = skin_.label;
    const float width = area.size.x - area.padding.left - area.padding.right;
    float textHeight = textSize(content.text, style).y;
    const GuiStyle s = resolved(style);
    if (s.wordWrap && s.font) {
        // As many lines as the renderer will break the text into.
        const auto size = static_cast<float>(s.fontSize);
        s.font->breakLines(content.text, size, width - style.padding.left - style.padding.right, true, wrapped_);
        textHeight = static_cast<float>(wrapped_.size()) * s.font->lineHeight(size);
    }
    const float height = textHeight + style.padding.top + style.padding.bottom;
    // With no area open, areaOrigin is (0, 0), the same as screenArea_'s origin, so one rectangle
    // serves both cases.
    label({area.padding.left, area.cursor, width, height}, content, style);
    area.cursor += height;
}

void GuiSystem::rotateAroundPivot(float degrees, vec2 pivot) {
    const vec2 p = pivot + areaOrigin();
    const float a = degrees * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    GuiMatrix turn(1.0f);
    turn[0] = {c, s, 0};
    turn[1] = {-s, c, 0};
    GuiMatrix to(1.0f), back(1.0f);
    to[2] = {p, 1};
    back[2] = {-p, 1};
    // The new turn is applied after the transform already set, so pivot is a point in the space
    // that transform leads to, not one it still moves.
    matrix_ = to * turn * back * matrix_;
}

vec2 GuiSystem::textSize(std::string_view text, const GuiStyle& style) const {
    const GuiStyle s = resolved(style);
    const float size = static_cast<float>(s.fontSize);
    // Without a font the height is still one font size, so layoutLabel moves on to a new line.
    if (!s.font) return {0, size};
    return s.font->measure(text, size);
}

const std::vector<GuiTexture*>& GuiSystem::elementsInDrawOrder() {
    ordered_.clear();
    for (GuiTexture* e : elements_)
        if (e->shown()) ordered_.push_back(e);
    // Sequence numbers differ between registered elements, so equal depths still give one fixed
    // order. The returned list is refilled by the next call.
    std::sort(ordered_.begin(), ordered_.end(),
              [](const GuiTexture* a, const GuiTexture* b) { return b->drawnOver(*a); });
    return ordered_;
}

bool GuiSystem::modalPanelCovers(const GuiTexture& element, vec2 screenPoint) const {
    for (const GuiTexture* panel : elements_)
        if (panel->blocksTaps && panel != &element && panel->shown() && panel->drawnOver(element) &&
            panel->screenRect().contains(screenPoint))
            return true;
    return false;
}

void GuiSystem::addElement(GuiTexture& element) {
    element.sequence_ = nextSequence_++;
    elements_.push_back(&element);
}

void GuiSystem::removeElement(GuiTexture& element) {
    std::erase(elements_, &element);
    // The last sorted list may still hold the element, and its pointer would dangle.
    std::erase(ordered_, &element);
}

void GuiSystem::beginGui() {
    drawList_.clear();
    skin_ = defaultSkin_;
    color = backgroundColor = vec4(1.0f);
    matrix_ = GuiMatrix(1.0f);
    areas_.clear();
    const ScreenSize& screen = engine_.screen();
    screenArea_ = {{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}, {}, 0};
    const Input& input = engine_.input();
    pressPending_ = input.pointerDown();
    // The pointer's y runs up from the bottom while GUI space runs down: on a 600-pixel-high
    // screen, y 450 becomes 150.
    pressPoint_ = {input.pointerPosition().x, static_cast<float>(screen.height) - input.pointerPosition().y};
}

void GuiSystem::endGui() {
    areas_.clear();
    focus_.endFrame(engine_.input(), *this, static_cast<float>(engine_.screen().height));
}

std::optional<vec2> GuiSystem::screenPointOf(const GameObject& object) {
    const GuiTexture* element = object.getComponent<GuiTexture>();
    if (!element || !element->shown()) return std::nullopt;
    return element->screenRect(engine_.screen()).centre();
}

}  // namespace cv
