#include "vehicles/TestDrive.h"

#include "platform/core/log.h"
#include "platform/gui/gui_system.h"
#include "platform/scene/engine.h"
#include "vehicles/CarControllerV2.h"

void TestDrive::onCreate() {
    const cv::Transform& spot = transform();
    vehicle_ = engine().scenes().instantiate(vehicle, spot.position(), spot.rotation());
    if (!vehicle_) cv::Log::error("TestDrive: create: the vehicle template \"" + vehicle + "\" cannot be made");
    camera_ = world().findWithTag("MainCamera");
}

void TestDrive::onUpdate() {
    if (engine().input().keyDown("m")) switchControls();
    cv::GameObject* target = vehicle_.get();
    cv::GameObject* camera = camera_.get();
    if (!target || !camera) return;
    // Follow the body when the template keeps it below its root.
    const cv::Transform* body = &target->transform();
    for (cv::Transform* child : target->transform().children())
        if (child->gameObject().tag() == "Player") body = child;
    cv::vec3 heading = body->forward();
    heading.y = 0;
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
    if (!car->mobileController) car->MobileGUI();
    cv::Log::info(std::string("TestDrive: ") + (car->mobileController ? "touch" : "keyboard") + " controls");
}

void TestDrive::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    const CarControllerV2* car = vehicle_ ? vehicle_->getComponentInChildren<CarControllerV2>() : nullptr;
    if (!gui || !car) return;
    if (gui->button({10, 200, 190, 40}, car->mobileController ? "Keyboard controls" : "Touch controls"))
        switchControls();
}
