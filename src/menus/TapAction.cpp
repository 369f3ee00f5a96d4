/*
 * Turns a press on an object's GUI texture into a scene change or a call on one of the scene's
 * scripts. A table maps each action name to a closure that looks its script up at tap time, so the
 * script need not exist yet when the control starts. onStart checks the name once and keeps the
 * verdict in known_, and onUpdate relies on that flag before it offers focus or runs anything.
 */
#include "menus/TapAction.h"

#include <functional>
#include <map>

#include "base/focus.h"
#include "menus/GPlus.h"
#include "menus/menu.h"
#include "menus/service_scripts.h"
#include "engine/core/log.h"
#include "engine/gui/gui_texture.h"
#include "engine/scene/engine.h"

namespace {

// Runs method on the scene's script of type T, or logs that the scene has none.
template <class T>
std::function<void(cv::World&)> on(void (T::*method)(), const char* script) {
    return [method, script](cv::World& world) {
        if (T* target = world.findObjectOfType<T>())
            (target->*method)();
        else
            cv::Log::error(std::string("TapAction: the scene has no ") + script + " script");
    };
}

const std::map<std::string, std::function<void(cv::World&)>, std::less<>>& actions() {
    static const std::map<std::string, std::function<void(cv::World&)>, std::less<>> table = {
        {"menu.PlayG", on(&menu::PlayG, "menu")},
        {"menu.SettBtn", on(&menu::SettBtn, "menu")},
        {"AdsShow.ShowAd", on(&AdsShow::ShowAd, "AdsShow")},
        {"PrivacyOpen.OpenPP", on(&PrivacyOpen::OpenPP, "PrivacyOpen")},
        {"GPlus.Create", on(&GPlus::Create, "GPlus")},
        {"GPlus.Show", on(&GPlus::Show, "GPlus")},
        {"GPlus.Hide", on(&GPlus::Hide, "GPlus")},
    };
    return table;
}

}  // namespace

namespace {
constexpr std::string_view kOpen = "open ";
}

void TapAction::onStart() {
    // The length test refuses a bare "open " with no scene behind it, while "open Store" passes
    // and later yields "Store".
    known_ = actions().contains(action) || (action.starts_with(kOpen) && action.size() > kOpen.size());
    if (!known_) cv::Log::error("TapAction on \"" + gameObject().name() + "\": no action named \"" + action + "\"");
    if (!gameObject().getComponent<cv::GuiTexture>())
        cv::Log::error("TapAction on \"" + gameObject().name() + "\": the object has no GUI element to tap");
}

void TapAction::onUpdate() {
    const cv::Input& input = engine().input();
    const auto* element = gameObject().getComponent<cv::GuiTexture>();
    if (known_) offerFocus(element);
    // A screen's home button is the one Escape presses.
    if (known_ && gameObject().name() == "home") offerBack(element);
    if (!known_ || !input.pointerDown()) return;
    if (!element || !element->hitTest(input.pointerPosition())) return;
    // The table lookup below cannot miss as long as action stays unchanged after onStart: known_
    // is set and the prefix is absent, so the name was found in the table then.
    if (action.starts_with(kOpen))
        engine().scenes().open(std::string_view(action).substr(kOpen.size()));
    else
        actions().find(action)->second(world());
}
