/*
 * Eases a camera towards a point offset from the player and turns it to face the player in physics
 * steps, while the GUI pass prints the time since onStart. The slowStart routine sets smooth1, the
 * rate that scales both the move and the turn.
 */
#include "truck/smooth.h"

#include <cmath>

#include "base/screen_units.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/engine.h"
#include "truck/newsmoothfollow.h"

using namespace screenunits;

void smooth::onStart() {
    startRoutine(slowStart());
    startTime = static_cast<float>(engine().clock().time());
}

cv::Routine smooth::slowStart() {
    smooth1 = 1.2f;
    co_await cv::WaitSeconds{5};
    smooth1 = 6;
}

void smooth::onFixedUpdate() {
    if (!player) return;
    const float dt = engine().clock().deltaTime();
    cv::Transform& self = transform();
    relCameraPos = cv::lerp(relCameraPos, cv::vec3(5, 16, 45), dt * 0.5f);
    self.setPosition(cv::lerp(self.position(), target_, smooth1 * dt));
    const cv::vec3 toPlayer = player->position() - self.position();
    if (glm::length(toPlayer) > 1e-6f) {
        // The camera looks along its +z.
        const cv::quat look = glm::quatLookAtLH(glm::normalize(toPlayer), cv::vec3(0, 1, 0));
        const float t = cv::clamp01(smooth1 * dt);
        cv::quat from = self.rotation();
        // A quaternion and its negative are the same rotation; flipping the sign makes the blend
        // take the shorter arc.
        if (glm::dot(from, look) < 0) from = -from;
        self.setRotation(glm::normalize(from * (1 - t) + look * t));
    }
    target_ = player->position() + relCameraPos;
}

void smooth::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    // After 65.4 seconds this is -65, which timeconverting shows without its sign as 01:05.
    const int r = static_cast<int>(std::ceil(-(static_cast<float>(engine().clock().time()) - startTime)));
    cv::GuiStyle style;
    style.font = myFont;
    style.textColor = {1, 1, 1, 1};
    style.fontSize = 20;
    gui->label({static_cast<float>(W() / 2 - 100), Hdiv(20), 100, 50}, newsmoothfollow::timeconverting(r), style);
}
