/*
 * Asks for confirmation before leaving the hub. onUpdate opens the panel and takes the keys, onGui
 * draws it and takes the button presses, and both end in answer(). They share open_ and take their
 * rectangles from layout(), so the focus areas match the buttons drawn.
 */
#include "menus/QuitPanel.h"

#include "base/focus.h"
#include "base/screen_units.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"

using namespace screenunits;

namespace {
// What keeps the focus on Yes or No from frame to frame.
constexpr char kYes = 'y', kNo = 'n';

bool backKeyDown(const cv::Input& input) { return input.keyDown("Escape") || input.keyDown("p"); }
}  // namespace

QuitPanel::Layout QuitPanel::layout() {
    const float width = Pover(3), height = Pover(6.4f);
    const float left = pageLeft() + (static_cast<float>(pageW()) - width) / 2;
    const float top = (static_cast<float>(H()) - height) / 2;
    // Three gaps and two buttons fill the width: at width 480 the gap is 30 and a button is 195
    // wide, so No starts 255 from the left edge.
    const float gap = width / 16, buttonWidth = (width - 3 * gap) / 2, buttonHeight = height * 0.34f;
    const float buttonTop = top + height - gap - buttonHeight;
    return {{left, top, width, height},
            {left, top + gap / 2, width, height * 0.4f},
            {left + gap, buttonTop, buttonWidth, buttonHeight},
            {left + 2 * gap + buttonWidth, buttonTop, buttonWidth, buttonHeight}};
}

void QuitPanel::onUpdate() {
    const cv::Input& input = engine().input();
    if (!open_) {
        if (backKeyDown(input) && engine().canQuit()) {
            open_ = true;
            cv::Log::info("the hub asks \"Quit?\"");
        }
        // Returning here keeps the press that opened the panel from also counting as No in the
        // same frame.
        return;
    }
    // Y is tested first, so it wins over N or a back key pressed in the same frame.
    if (input.keyDown("y")) {
        answer(true);
    } else if (input.keyDown("n") || backKeyDown(input)) {
        answer(false);
    } else {
        const Layout at = layout();
        offerFocus(at.yes, &kYes);
        offerFocus(at.no, &kNo);
    }
}

void QuitPanel::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!open_ || !gui) return;
    const Layout at = layout();
    // The skin's styles are copied, so the alignment and font sizes set here stay with this panel.
    cv::GuiStyle title = gui->skin().label;
    title.alignment = cv::TextAnchor::MiddleCenter;
    title.fontSize = static_cast<int>(at.panel.height / 4.5f);
    cv::GuiStyle button = gui->skin().button;
    button.fontSize = static_cast<int>(at.yes.height / 2.2f);
    gui->box(at.panel, {}, gui->skin().window);
    gui->label(at.title, "Quit?", title);
    if (gui->button(at.yes, "Yes", button)) answer(true);
    if (gui->button(at.no, "No", button)) answer(false);
}

void QuitPanel::answer(bool quit) {
    open_ = false;
    if (!quit) {
        cv::Log::info("the player stays on the hub");
        return;
    }
    cv::Log::info("the player quits from the hub");
    engine().requestQuit();
}
