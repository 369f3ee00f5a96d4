#include "engine/gui/focus_ring.h"

#include <algorithm>

#include "engine/gui/gui_system.h"
#include "engine/gui/texture.h"

namespace cv {
namespace {

// A bright ring with a dark edge round it, so it shows on light and dark controls alike.
constexpr vec4 kRingColour{1.0f, 0.85f, 0.1f, 1.0f};
constexpr vec4 kEdgeColour{0.1f, 0.08f, 0.16f, 1.0f};

// Looked up each time: the pictures belong to the engine that draws, and a process may run several.
const Texture& solidPicture(const char* name, vec4 colour) {
    const Texture* made = Textures::find(name);
    return made ? *made : Textures::solid(name, 4, 4, colour);
}

// Four bars of `line` width lying just outside (left, top, width, height) in GUI space.
void frame(GuiSystem& gui, float left, float topY, float width, float height, float line, const Texture& picture) {
    left -= line;
    topY -= line;
    width += 2 * line;
    height += 2 * line;
    gui.drawTexture({left, topY, width, line}, &picture);
    gui.drawTexture({left, topY + height - line, width, line}, &picture);
    gui.drawTexture({left, topY, line, height}, &picture);
    gui.drawTexture({left + width - line, topY, line, height}, &picture);
}

float top(const ScreenRect& r) { return r.bottom + r.height; }

bool anyKeyDown(const Input& input, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [&input](std::string_view n) { return input.keyDown(n); });
}

}  // namespace

void FocusRing::offer(const ScreenRect& rect, const void* id) {
    if (rect.width > 0 && rect.height > 0) offered_.push_back({rect, id});
}

void FocusRing::sortInReadingOrder() {
    // Top to bottom; a control whose centre lies within the upper half of the row's first
    // control joins that row, and each row goes left to right.
    std::sort(offered_.begin(), offered_.end(),
              [](const Target& a, const Target& b) { return top(a.rect) > top(b.rect); });
    for (auto row = offered_.begin(); row != offered_.end();) {
        const float rowCentre = row->rect.centre().y, reach = row->rect.height / 2;
        auto end =
            std::find_if(row, offered_.end(), [&](const Target& t) { return rowCentre - t.rect.centre().y > reach; });
        std::sort(row, end, [](const Target& a, const Target& b) { return a.rect.left < b.rect.left; });
        row = end;
    }
}

const FocusRing::Target* FocusRing::target(const void* id) const {
    for (const Target& t : offered_)
        if (t.id == id) return &t;
    return nullptr;
}

void FocusRing::move(int by) {
    if (offered_.empty()) return;
    const Target* now = target(focused_);
    const int count = static_cast<int>(offered_.size());
    const int at = now ? static_cast<int>(now - offered_.data()) : (by > 0 ? -1 : 0);
    focused_ = offered_[static_cast<size_t>(((at + by) % count + count) % count)].id;
}

void FocusRing::endFrame(Input& input, GuiSystem& gui, float screenHeight) {
    sortInReadingOrder();
    const bool fingerDown = std::any_of(input.touches().begin(), input.touches().end(),
                                        [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if ((input.pointerDown() || fingerDown) && !input.pointerTapMade()) shown_ = false;
    // Until a key places it, the focus is on the first control in reading order, whichever came
    // on the screen first (controls fly in at a screen's start).
    if (!target(focused_)) placed_ = false;
    if (!placed_) focused_ = offered_.empty() ? nullptr : offered_.front().id;

    const bool shift = input.key("Shift");
    const bool next = anyKeyDown(input, {"RightArrow", "DownArrow"}) || (input.keyDown("Tab") && !shift);
    const bool previous = anyKeyDown(input, {"LeftArrow", "UpArrow"}) || (input.keyDown("Tab") && shift);
    const bool press = input.keyDown("Return") || (input.keyDown("Space") && !input.buttonInUse("Jump"));
    if ((next || previous) && !offered_.empty()) {
        // The first key only shows where the focus is.
        if (shown_) move(next ? 1 : -1);
        shown_ = placed_ = true;
    }
    if (press && focused_) {
        shown_ = placed_ = true;
        input.tapAt(target(focused_)->rect.centre());
    }
    if (back_ && anyKeyDown(input, {"Escape", "p"})) input.tapAt(back_->centre());

    if (const Target* t = shown_ ? target(focused_) : nullptr) draw(gui, t->rect, screenHeight);
    offered_.clear();
    back_.reset();
}

void FocusRing::draw(GuiSystem& gui, const ScreenRect& r, float screenHeight) const {
    const float line = std::max(2.0f, screenHeight / 200), edge = std::max(1.0f, line / 2);
    // GUI space counts from the top-left corner.
    const float topY = screenHeight - top(r);
    gui.setMatrix(GuiMatrix(1.0f));
    frame(gui, r.left, topY, r.width, r.height, line, solidPicture("gui.focus", kRingColour));
    frame(gui, r.left - line, topY - line, r.width + 2 * line, r.height + 2 * line, edge,
          solidPicture("gui.focus.edge", kEdgeColour));
}

}  // namespace cv
