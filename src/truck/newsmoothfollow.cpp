/*
 * Spawns the selected truck, eases the camera after it and runs the level clock. onStart clears
 * the shared started flag, places the truck and finds the body inside it to look at. onUpdate then
 * moves and aims the camera, while onGui works out the time left, fails the run when it is used up
 * and draws the clock. Nothing is counted or drawn until JControlledCar::started becomes true.
 */
#include "truck/newsmoothfollow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "controls/PlayAreaGUIContr.h"
#include "menus/SelectCar.h"
#include "base/screen_elements.h"
#include "engine/core/log.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/tween.h"
#include "engine/scene/engine.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"
#include "truck/fail_reason.h"

using namespace screenunits;

int newsmoothfollow::secondsLeft(float limit, float elapsed) { return cv::roundToInt(limit - elapsed); }

std::string newsmoothfollow::timeconverting(int tottim) {
    char text[16];
    // 125 becomes 02:05. abs drops the sign, so -5 would read 00:05.
    std::snprintf(text, sizeof text, "%02d:%02d", std::abs(tottim / 60), std::abs(tottim % 60));
    return text;
}

void newsmoothfollow::ResetTimer() { startTime = static_cast<float>(cv::Engine::current().clock().time()); }

void newsmoothfollow::onStart() {
    initTime = static_cast<float>(selectlevel::qvmaxtime);
    timepatch = findElement("newsmoothfollow", "start", "timerpatch");
    if (timepatch) referenceSizing(*timepatch, 1280);
    placeAcrossPage(timepatch);
    startRoutine(helpRoutine());
    // The flag is static: left true by an earlier level, it would let onGui run the clock at once.
    JControlledCar::started = false;
    ResetTimer();
    playerpos = findObject("newsmoothfollow", "start", "Playerpos");
    selectedtruck = SelectCar::selectedbike.value_or(defaultTruck);
    cv::Log::info(selectedtruck);
    if (playerpos) {
        const cv::Transform& spawn = playerpos->transform();
        cv::SceneManager& scenes = engine().scenes();
        // A selection without a template falls back to the default, and the log names both.
        if (!scenes.templateExists(selectedtruck)) {
            cv::Log::error("newsmoothfollow: start: no truck template \"" + selectedtruck + "\"; using \"" +
                           defaultTruck + "\"");
            selectedtruck = defaultTruck;
        }
        truck = scenes.instantiate(selectedtruck, spawn.position(), spawn.rotation());
    }
    if (cv::GameObject* body = truck ? findInside(*truck, "truck") : nullptr)
        Player1 = &body->transform();
    else
        logMissing("newsmoothfollow", "start", "truck");
    myFont = cv::Fonts::find("verdana");
}

cv::Routine newsmoothfollow::helpRoutine() {
    co_await cv::WaitSeconds{2};
    if (JControlledCar::currentlevel != 1 || !JControlledCar::HelpPop) co_return;
    cv::GameObject& help = *JControlledCar::HelpPop;
    help.setActive(true);
    cv::tween::fadeTo(help, {{"alpha", 1}, {"time", 1}, {"delay", 0.2f}, {"easetype", "easeincubic"}});
    co_await cv::WaitSeconds{3};
    // Level and object are looked up again because either may have changed during the three
    // seconds of waiting.
    if (JControlledCar::currentlevel == 1)
        if (cv::GameObject* still = JControlledCar::HelpPop.get()) world().destroy(*still);
}

bool newsmoothfollow::paused() const {
    const PlayAreaGUIContr* controller = PlayAreaGUIContr::myScript.get();
    return controller && controller->Is_Paused;
}

void newsmoothfollow::onUpdate() {
    if (JControlledCar::started && !paused() && timepatch) timepatch->gameObject().setActive(true);
    const cv::GameObject* stand =
        (JControlledCar::camview == 1 ? JControlledCar::CubeCamara : JControlledCar::topviewcamera).get();
    cv::Transform& self = transform();
    // Covers a share of the remaining gap each frame: at 60 frames a second the share is 0.05, so
    // a gap of 2 shrinks by 0.1.
    if (stand)
        self.setPosition(cv::lerp(self.position(), stand->transform().position(), engine().clock().deltaTime() * 3));
    // Aimed after the move, so the view is turned from this frame's position.
    if (Player1) self.lookAt(Player1->position());
}

void newsmoothfollow::onGui() {
    if (!JControlledCar::started) return;
    // Used up once: the clock restarts from this pass, so time spent before it does not count.
    if (gamestarted) {
        gamestarted = false;
        ResetTimer();
    }
    myStyle.font = myFont;
    myStyle.textColor = {1, 1, 1, 1};
    myStyle.fontSize = H() / 30;
    myStyle.bold = true;
    const float elapsed = static_cast<float>(engine().clock().time()) - startTime;
    totalTime = secondsLeft(initTime, elapsed);
    qvtotalTime = totalTime;
    // secondsLeft rounds to the nearest second, so a limit of 120 ends the run at about 119.5
    // seconds.
    if (totalTime < 1) {
        totalTime = 0;
        qvtotalTime = 0;
        failreason::name(failreason::timeUp);
        engine().scenes().open("levelfail");
    }
    restSeconds = -elapsed;
    roundedRestSeconds = static_cast<int>(std::ceil(restSeconds));
    if (totalTime != formattedTime_) {
        timstring = timeconverting(totalTime);
        formattedTime_ = totalTime;
    }
    // Pausing hides only the label; the time left and the fail check were already handled above.
    if (paused()) return;
    if (cv::GuiSystem* gui = cv::GuiSystem::current())
        gui->label({pageLeft() + Pover(2.04f), Hdiv(22), Pdiv(3), Hdiv(2)}, timstring, myStyle);
}
