/*
 * Stages the hub's entrance and turns taps on its boxes into scene changes. onCreate finds the
 * boxes and plates by name, puts each at its start place and leaves the rest to delayed tweens.
 * onUpdate casts a ray from the pointer and picks the action by the name of the object hit; three
 * of the boxes flip and start a routine that waits, stores the target in Loading::levelName and
 * opens the loading scene. The sizing functions pass their results on through the fields xval,
 * xdashval, ydashval and zval, so they have to run in the order buttoncalculations gives them.
 */
#include "menus/controlspage.h"

#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "menus/QuitPanel.h"
#include "engine/core/log.h"
#include "engine/gui/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "state/Loading.h"

namespace {
constexpr float kRayLength = 100;
}

// The jump to the start place happens at once, so the object waits there until the delay is over.
// A missing object is skipped, and the rest of the page still flies in.
void controlspage::flyIn(cv::GameObject* object, cv::vec3 from, cv::vec3 to, float time, float delay) {
    if (!object) return;
    object->transform().setPosition(from);
    cv::tween::moveTo(*object, {{"x", to.x}, {"y", to.y}, {"z", to.z}, {"time", time}, {"delay", delay}});
}

void controlspage::turn(cv::GameObject* object, cv::vec3 target, float delay) {
    if (!object) return;
    // The heading comes from the page object's own rotation, and target.y is not used: with the
    // page at y 0 the box ends at 208.
    const float y = 208 + transform().rotation().y;
    cv::tween::rotateTo(
        *object,
        {{"x", target.x}, {"y", y}, {"z", target.z}, {"time", 1}, {"delay", delay}, {"easetype", "easeInBack"}});
}

void controlspage::onCreate() {
    auto find = [](const char* name) { return findObject("controlspage", "set-up", name); };
    BoxLevels = find("BoxLevels");
    flyIn(BoxLevels, _initLevelpos, _levelsPos, 1, 0.5f);
    // The flight lasts from 0.5 to 1.5 s and the turn from 1 to 2 s, so the box starts turning
    // halfway through its flight. The other boxes overlap in the same way.
    turn(BoxLevels, _levelrot, 1);
    BoxShop = find("BoxShop");
    flyIn(BoxShop, _initShoppos, _shopPos, 1, 0.9f);
    turn(BoxShop, _shoprot, 1.2f);
    BoxSettings = find("BoxSettings");
    flyIn(BoxSettings, _initsettingspos, _settingsPos, 1, 0.7f);
    turn(BoxSettings, _settingsrot, 1.1f);
    BoxMG = find("BoxMG");
    flyIn(BoxMG, _initMGpos, _mgPos, 1, 0.8f);
    turn(BoxMG, _mgrot, 1.2f);
    pgoogle = find("planegoogle");
    flyIn(pgoogle, _initgpos, _gpos, 1, 1);
    pfb = find("planefb");
    flyIn(pfb, _initfbpos, _fbpos, 1.2f, 1);
    plead = find("planeleaderboard");
    flyIn(plead, _initleadpos, {9.8f, 17.5f, 5}, 1.3f, 1);
    pachive = find("planeachivements");
    flyIn(pachive, _initachivpos, {6.65f, 17.5f, 5}, 1.3f, 1);
    BoxHome = find("BoxHome");
    flyIn(BoxHome, _initHome, _homePos, 1.3f, 1);

    signingoogle = findElement("controlspage", "set-up", "signingoogle");
    const cv::vec4 authored = signingoogle ? signingoogle->authoredInset() : cv::vec4(0.0f);
    // Both authored sizes end up in a divisor: the height directly in xval, and the width through
    // xdashval, which divides in ydashfun. A zero in either would give no usable size.
    if (signingoogle && authored.z != 0 && authored.w != 0) {
        cv::GameObject& element = signingoogle->gameObject();
        element.transform().setPosition(_signinposqv);
        // Works from the authored size captured at set-up, not from the element's present inset,
        // so sizing it again does not build on an earlier result.
        keepSized(signingoogle, [this, authored](cv::GuiTexture& e) {
            buttoncalculations(authored.z, authored.w, 1280, 480);
            const float W = static_cast<float>(screenunits::W());
            e.pixelInset = {0, 0, W / ydashval, W / zval};
        });
        cv::tween::moveTo(element, {{"x", 0.74f}, {"y", 0.4f}, {"z", 5}, {"time", 1}, {"delay", 1}});
    }
}

void controlspage::onUpdate() {
    // While the quit panel asks, the boxes wait: it takes the focus and the taps.
    if (const QuitPanel* quit = gameObject().getComponent<QuitPanel>(); quit && quit->isOpen()) return;
    // The boxes that do something take the keys' and the controller's focus; the hub has no
    // back button, so Escape asks "Quit?" instead (QuitPanel).
    const float side = static_cast<float>(screenunits::H()) / 5;
    for (const cv::GameObject* box : {BoxLevels, BoxShop, BoxSettings, BoxHome}) offerFocus(box, side);
    const cv::Input& input = engine().input();
    if (!input.pointerDown()) return;
    cv::RaycastHit hit;
    // A hit on an object not named below, BoxMG among them, falls through the chain and does
    // nothing.
    if (!cv::Physics::raycastFromScreen(input.pointerPosition(), hit, kRayLength) || !hit.gameObject) return;
    cv::GameObject& box = *hit.gameObject;
    const std::string& name = box.name();
    if (name == "BoxLevels") {
        flip(box);
        startRoutine(gotolevels());
    } else if (name == "BoxShop") {
        flip(box);
        startRoutine(gotoshop());
    } else if (name == "BoxSettings") {
        flip(box);
        startRoutine(gotosettings());
    } else if (name == "BoxHome") {
        engine().scenes().open("menu");
    }
}

void controlspage::flip(cv::GameObject& box) {
    // The half-second flip fits inside the 0.6 s wait of openThroughLoading, so it finishes before
    // the scene changes.
    cv::tween::rotateTo(box, {{"x", 180}, {"time", 0.5f}, {"delay", 0}, {"easetype", "easeInBack"}});
}

cv::Routine controlspage::gotolevels() { return openThroughLoading("levelselectionpage"); }
cv::Routine controlspage::gotoshop() { return openThroughLoading("Store"); }
cv::Routine controlspage::gotosettings() { return openThroughLoading("settingsnew"); }

// The name is taken by value because the routine suspends before using it: a reference to the
// caller's temporary string would dangle after the wait.
cv::Routine controlspage::openThroughLoading(std::string scene) {
    co_await cv::WaitSeconds{0.6f};
    Loading::levelName = scene;
    engine().scenes().open("Loading");
}

void controlspage::authenticationSucceededEvent(const std::string& param) {
    cv::Log::info("authenticationSucceededEvent: " + param);
}

void controlspage::xfun(float buttonwidth, float buttonheight) { xval = buttonwidth / buttonheight; }
void controlspage::xdashfun(float buttonwidth, float pageres, float minscreen) {
    const float product = buttonwidth * minscreen;
    xdashval = product / pageres;
}
void controlspage::ydashfun(float minscreen, float xdash) { ydashval = minscreen / xdash; }
void controlspage::zfun() { zval = xval * ydashval; }
// For a 256 by 64 button with pageres 1280 and minscreen 480, xval is 4, xdashval 96, ydashval 5
// and zval 20. The button then measures W/5 by W/20, which is 256 by 64 again on a screen 1280
// wide. The steps must keep this order, since ydashfun needs xdashval and zfun needs both xval and
// ydashval.
void controlspage::buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen) {
    xfun(buttonwidth, buttonheight);
    xdashfun(buttonwidth, pageres, minscreen);
    ydashfun(minscreen, xdashval);
    zfun();
}
