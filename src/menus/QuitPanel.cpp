#include "menus/QuitPanel.h"

#include "base/screen_units.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"

using namespace screenunits;

void QuitPanel::onUpdate() {
    const cv::Input& input = engine().input();
    if (!open_) {
        if (input.keyDown("Escape")) {
            open_ = true;
            cv::Log::info("the hub asks \"Quit?\"");
        }
        return;
    }
    if (input.keyDown("Return") || input.keyDown("y"))
        answer(true);
    else if (input.keyDown("Escape") || input.keyDown("n"))
        answer(false);
}

void QuitPanel::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!open_ || !gui) return;
    // A third of the 16:10 page across, in its middle, and the same everywhere on it.
    const float width = Pover(3), height = Pover(6.4f);
    const float left = pageLeft() + (static_cast<float>(pageW()) - width) / 2;
    const float top = (static_cast<float>(H()) - height) / 2;
    const float gap = width / 16, buttonWidth = (width - 3 * gap) / 2, buttonHeight = height * 0.34f;
    cv::GuiStyle panel = gui->skin().window;
    cv::GuiStyle title = gui->skin().label;
    title.alignment = cv::TextAnchor::MiddleCenter;
    title.fontSize = static_cast<int>(height / 4.5f);
    cv::GuiStyle button = gui->skin().button;
    button.fontSize = static_cast<int>(buttonHeight / 2.2f);
    gui->box({left, top, width, height}, {}, panel);
    gui->label({left, top + gap / 2, width, height * 0.4f}, "Quit?", title);
    const float buttonTop = top + height - gap - buttonHeight;
    if (gui->button({left + gap, buttonTop, buttonWidth, buttonHeight}, "Yes", button)) answer(true);
    if (gui->button({left + 2 * gap + buttonWidth, buttonTop, buttonWidth, buttonHeight}, "No", button)) answer(false);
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
