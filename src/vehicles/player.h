#pragma once
// A pedal-driven four-wheeled truck for a level scene: the shared pedal flags of the
// on-screen controls drive its wheels through a gear table with an automatic shift from an
// engine-speed estimate, the keyboard axis steers, and with neither pedal held it stands dead
// still. Touching "obstacle" fails the level, touching "Destination" completes it; a pause
// button freezes the clock and a camera button counts views 1 to 3.
#include <string>
#include <vector>

#include "engine/gui/gui_codecs.h"
#include "engine/gui/gui_style.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {
class GuiTexture;
class RigidBody;
class WheelCollider;
}  // namespace cv

class player : public cv::Behaviour {
public:
    cv::WheelCollider* frontleft = nullptr;
    cv::WheelCollider* frontright = nullptr;
    cv::WheelCollider* rearleft = nullptr;
    cv::WheelCollider* rearright = nullptr;
    float steerstrength = 30;
    float speed = 0;
    std::vector<float> gearratio;
    int currentgear = 0;
    float engtorque = 250;
    float maxengrpm = 3000;
    float minengrpm = 1000;
    float engrpm = 0;
    cv::Transform* com = nullptr;
    float mass = 1000;
    bool isaccelarate = false;
    bool isbrake = false;
    bool isreverse = false;
    float steeringangle = 0;
    bool levelfail = false;
    bool levelcomplete = false;
    std::string Gearvalue;
    static int camview;
    cv::GameObject* driver = nullptr;
    static cv::vec3 drivepos;
    static cv::quat driverrotation;
    static float timeseconds;
    static int currentlevel;
    std::string levelname;
    cv::GuiTexture* pausebg = nullptr;
    static bool gamepause;
    cv::GuiStyle pauseStyle;
    cv::vec3 pausePos{0.21f, 0.3f, 1};
    cv::GuiTexture* pausesymbol = nullptr;
    const cv::Texture* camsymbol = nullptr;
    float currentspeed = 0;
    float slipForwardFriction = 0;
    float slipSidewayFriction = 0;
    float myForwardFriction = 0;
    float mySidewayFriction = 0;
    float accel = 0;
    float zval = 0, xval = 0, xdashval = 0, ydashval = 0, buttonwidth = 0, buttonheight = 0, pageres = 0, minscreen = 0;
    int appropriategear = 0;

    static void describe(cv::TypeBuilder<player>& t) {
        t.field("frontleft", &player::frontleft)
            .field("frontright", &player::frontright)
            .field("rearleft", &player::rearleft)
            .field("rearright", &player::rearright)
            .field("steerstrength", &player::steerstrength)
            .field("speed", &player::speed)
            .field("gearratio", &player::gearratio)
            .field("currentgear", &player::currentgear)
            .field("maxengrpm", &player::maxengrpm)
            .field("minengrpm", &player::minengrpm)
            .field("com", &player::com)
            .field("pauseStyle", &player::pauseStyle)
            .field("camsymbol", &player::camsymbol);
    }

    // --- the rules, as plain functions (tests use them) ---
    // The gear shiftgears() leaves, from the engine speed computed before it and the
    // front-left wheel's rpm; appropriate is the shift-down search's candidate.
    static int shiftedGear(const std::vector<float>& ratios, int gear, float engineRPM, float wheelRPM, float maxRPM,
                           float minRPM, int& appropriate);
    struct Drive {
        float accel;
        float front, rear;  // motor torques; both unchanged when keep
        bool keep;          // the wheels keep their last torques
        bool stop;          // the body's velocity is set to zero
    };
    // One physics step of the pedals.
    static Drive drive(bool accelerator, bool brake, bool reverse, float accel, float engineTorque, float ratio);
    bool parked() const { return parked_; }

    // --- behaviour ---
    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onContact(const cv::Collision& collision) override;
    void onGui() override;

    void shiftgears();
    void MovementControl(cv::vec2 position);
    void SetFrontSlip(float currentForwardFriction, float currentSidewayFriction);
    void SetRearSlip(float currentForwardFriction, float currentSidewayFriction);
    void ReverseSlip() { SetFrontSlip(0, 0); }

private:
    void sizeElement(cv::GuiTexture& element);
    cv::RigidBody* body_ = nullptr;
    bool parked_ = false;
    bool levelLogged_ = false;
};
