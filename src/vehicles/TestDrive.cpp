/*
 * Spawns the vehicle template at this object's pose, then serves it for the rest of the scene. The
 * vehicle and camera are kept as handles and looked up again at each use, so the work that needs a
 * missing one is skipped. Physics steps apply the balancing torque, frame updates move the camera,
 * and the GUI pass draws the control switch. Key and button both go through switchControls.
 */
#include "vehicles/TestDrive.h"

#include <cmath>

#include "base/focus.h"

#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/engine.h"
#include "vehicles/CarControllerV2.h"

void TestDrive::onCreate() {
    const cv::Transform& spot = transform();
    vehicle_ = engine().scenes().instantiate(vehicle, spot.position(), spot.rotation());
    if (!vehicle_) cv::Log::error("TestDrive: create: the vehicle template \"" + vehicle + "\" cannot be made");
    camera_ = world().findWithTag("MainCamera");
}

// The vehicle's body: the template's root, or its child tagged "Player" when it keeps it below.
const cv::Transform* TestDrive::body() const {
    cv::GameObject* target = vehicle_.get();
    if (!target) return nullptr;
    const cv::Transform* found = &target->transform();
    for (cv::Transform* child : target->transform().children())
        if (child->gameObject().tag() == "Player") found = child;
    return found;
}

void TestDrive::onFixedUpdate() {
    const cv::Transform* t = body();
    cv::RigidBody* rigidBody = t && uprightStrength > 0 ? t->gameObject().getComponent<cv::RigidBody>() : nullptr;
    if (!rigidBody) return;
    const cv::vec3 heading = t->forward();
    // The cross product is the axis that turns the vehicle's up towards world up, so a positive
    // torque along the heading reduces the lean.
    const float lean = glm::dot(glm::cross(t->up(), cv::vec3(0, 1, 0)), heading);  // sine of the lean, signed
    const float leanRate = glm::dot(rigidBody->angularVelocity(), heading);
    // Critical damping for a spring of this strength: 25 gives 2 * 5 = 10, which rights the
    // vehicle without swinging past upright. Acceleration mode keeps this independent of mass.
    const float damping = 2 * std::sqrt(uprightStrength);
    rigidBody->addTorque(heading * (uprightStrength * lean - damping * leanRate), cv::ForceMode::Acceleration);
}

void TestDrive::onUpdate() {
    if (engine().input().keyDown("m")) switchControls();
    const cv::Transform* body = this->body();
    cv::GameObject* camera = camera_.get();
    if (!body || !camera) return;
    cv::vec3 heading = body->forward();
    heading.y = 0;
    // A vehicle pointing straight up or down has no level heading to normalize, so world +Z stands
    // in.
    heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : cv::vec3(0, 0, 1);
    const cv::vec3 wanted = body->position() - heading * cameraDistance + cv::vec3(0, cameraHeight, 0);
    cv::Transform& view = camera->transform();
    view.setPosition(cv::lerp(view.position(), wanted, 4 * engine().clock().unscaledDeltaTime()));
    view.lookAt(body->position() + cv::vec3(0, 1, 0));
}

void TestDrive::switchControls() {
    CarControllerV2* car = vehicle_ ? vehicle_->getComponentInChildren<CarControllerV2>() : nullptr;
    if (!car) return;
    car->mobileController = !car->mobileController;
    // MobileGUI only hides the touch controls; the car's GUI pass shows them again once
    // mobileController is true.
    if (!car->mobileController) car->MobileGUI();
    cv::Log::info(std::string("TestDrive: ") + (car->mobileController ? "touch" : "keyboard") + " controls");
}

void TestDrive::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    const CarControllerV2* car = vehicle_ ? vehicle_->getComponentInChildren<CarControllerV2>() : nullptr;
    if (!gui || !car) return;
    const cv::GuiRect toggle{10, 200, 190, 40};
    offerFocus(toggle, this);
    if (gui->button(toggle, car->mobileController ? "Keyboard controls" : "Touch controls")) switchControls();
}
