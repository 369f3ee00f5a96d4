#pragma once
// The test-drive scenes' helper: puts the scene's vehicle (a template) at its own place
// when the scene is created, and keeps the main camera behind it. With a CarControllerV2
// it also switches between keyboard and touch controls (a button below the speed dial, or
// the key M); the car's own demo panel switches the touch modes. A two-wheeler gets a rider's
// balance: a torque about its heading that rights it (uprightStrength, 0 for none).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"

class TestDrive : public cv::Behaviour {
public:
    std::string vehicle;       // template name
    float cameraDistance = 9;  // behind the vehicle
    float cameraHeight = 3.5f;
    float uprightStrength = 0;  // per second squared, for each radian of lean

    static void describe(cv::TypeBuilder<TestDrive>& t) {
        t.field("vehicle", &TestDrive::vehicle)
            .field("cameraDistance", &TestDrive::cameraDistance)
            .field("cameraHeight", &TestDrive::cameraHeight)
            .field("uprightStrength", &TestDrive::uprightStrength);
    }

    void onCreate() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onGui() override;

private:
    void switchControls();
    const cv::Transform* body() const;

    cv::Ref<cv::GameObject> vehicle_;
    cv::Ref<cv::GameObject> camera_;
};
