// CarControllerV2: wheel meshes and camber, chassis lean, lights, sounds, wheel-slip
// objects and the GUI pass (touch-control visibility, steering wheel, demo panel, dashboard).
#include <cmath>
#include <cstdio>

#include "base/focus.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/mesh_components.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "vehicles/CarControllerV2.h"
#include "vehicles/vehicle_math.h"
#include "vehicles/wheel_mesh.h"

namespace {

// Makes a child object of the vehicle to carry one sound, so the sound moves with the car. Clip
// and loop are set before play, so that playback starts with them.
cv::AudioSource* soundChild(cv::Component& owner, const char* name, float minDistance, const std::string& clip,
                            bool loop, bool play) {
    cv::GameObject& object = owner.world().createObject(name, &owner.transform());
    cv::AudioSource& source = object.addComponent<cv::AudioSource>();
    source.minDistance = minDistance;
    source.clip = clip;
    source.setLoop(loop);
    if (play) source.play();
    return &source;
}

void setShown(cv::GuiTexture* control, bool shown) {
    if (control) control->gameObject().setActive(shown);
}

// A label whose text is a caption and a number, without touching the heap.
void numberLabel(cv::GuiSystem& gui, const cv::GuiRect& rect, const char* caption, float value, bool roundUp = true) {
    // snprintf cuts a long text to the buffer instead of overrunning it. Rounding is upwards, so
    // 12.1 shows as 13; the tilt lines turn it off because their values are small fractions.
    char text[64];
    if (roundUp)
        std::snprintf(text, sizeof text, "%s%d", caption, static_cast<int>(std::ceil(value)));
    else
        std::snprintf(text, sizeof text, "%s%g", caption, static_cast<double>(value));
    gui.label(rect, cv::GuiContent(std::string_view(text)));
}

}  // namespace

// The engine and skid loops start at once, the skid one silent. The crash source starts without a
// clip, because onContact picks one for each crash. ownSound_ is the vehicle's own source and
// stays null when it has none, which SkidSound checks.
void CarControllerV2::SoundsInitialize() {
    engineSound_ = soundChild(*this, "EngineSound", 5, engineClip, true, true);
    engineaudio = &engineSound_->gameObject();
    skidSound_ = soundChild(*this, "SkidSound", 10, skidClip, true, true);
    skidSound_->setVolume(0);
    Skidaudio = &skidSound_->gameObject();
    crashSound_ = soundChild(*this, "CrashSound", 10, "", false, false);
    crashaudio = &crashSound_->gameObject();
    ownSound_ = gameObject().getComponent<cv::AudioSource>();
}

void CarControllerV2::SmokeInit() {
    cv::SceneManager& scenes = engine().scenes();
    cv::WheelCollider* at[4] = {Wheel_FR, Wheel_FL, Wheel_RR, Wheel_RL};
    for (cv::WheelCollider* wheel : at)
        if (cv::GameObject* copy =
                scenes.instantiate(WheelSlipPrefab, wheel->transform().position(), transform().rotation()))
            copy->setName(copy->name() + "(Clone)");
    // The list is gathered by exact name, so a copy must be called WheelSlip before the suffix is
    // added to be found here. Entries are then matched to wheels by index in the order of the
    // array above: front right, front left, rear right, rear left.
    for (const auto& object : world().objects())
        if (!object->isDestroyed() && object->name() == "WheelSlip(Clone)") WheelParticles.push_back(object.get());
    for (size_t i = 0; i < 4 && i < WheelParticles.size(); ++i) {
        cv::Transform& particles = WheelParticles[i]->transform();
        particles.setPosition(at[i]->transform().position());
        particles.setParent(&at[i]->transform());
    }
}

// Places each wheel mesh, tilts the collider for camber, turns the mesh by its accumulated spin
// and finally removes the grip of wheels in the air. The spin, droop and stiffness values carry
// over between calls, so each call continues from the last.
void CarControllerV2::WheelAlign() {
    const float dt = engine().clock().deltaTime();
    // All four factors grow by 5 per second, and a wheel on the ground resets its own below. A
    // factor therefore measures time in the air: after 0.1 s it is 0.5, halfway from the current
    // tilt to the full droop of 5 or -5.
    for (float* droop : {&freeCamberDegreeFL, &freeCamberDegreeFR, &freeCamberDegreeRL, &freeCamberDegreeRR})
        *droop += 5 * dt;
    const float s = transform().localScale().y;
    const cv::quat vehicle = transform().rotation();
    for (const MainWheel& w : mainWheels()) {
        cv::Transform& collider = w.col->transform();
        const bool onGround = placeWheelMesh(*w.col, *w.mesh, s);
        const cv::quat q = collider.rotation();
        float z;
        if (onGround) {
            // How far the mesh sits above its collider sets the camber, mirrored between the
            // sides: 0.1 above with camberDegree 5 gives 0.5 on the left and -0.5 on the right.
            const float meshAbove = w.mesh->localPosition().y - collider.localPosition().y;
            z = camberDegree * (w.left ? meshAbove : -meshAbove) + (w.front && w.left ? maximumCamberAngle : 0);
            *w.freeCamber = 0;
        } else {
            z = cv::lerp(q.z, w.left ? 5.0f : -5.0f, *w.freeCamber);
        }
        // The rotation's quaternion components stand in for angles here, as the car always had it.
        const cv::quat target = vehicle * cv::eulerToQuat({q.x, q.y, z});
        // The cap stops the turn at its target: a frame longer than 0.02 s would otherwise give a
        // weight above 1 and overshoot.
        collider.setRotation(glm::slerp(q, target, std::min(50 * dt, 1.0f)));

        const float before = *w.rotation;
        // One turn per minute is 360 / 60 = 6 degrees per second, so 100 rpm adds 600 degrees each
        // second.
        const float rpm = w.col->rpm();
        *w.rotation += rpm * 6 * dt;
        // Wheelspin for show: below speed 20 under throttle the driven wheels gain another 12
        // degrees per rpm, three times their real rate in total. Only the mesh angle changes, not
        // the physics.
        if ((w.front ? fwd : rwd) && Speed < 20 && motorInput > 0 && canBurnout) *w.rotation += rpm * 12 * dt;
        const cv::quat turned = collider.rotation();
        w.mesh->setRotation(
            turned * cv::eulerToQuat({w.front ? *w.rotation : before, w.front ? w.col->steerAngle() : 0.0f, turned.z}));
    }
    for (size_t i = 0; i < ExtraRearWheels.size(); ++i) {
        cv::WheelCollider& wheel = *ExtraRearWheels[i];
        if (placeWheelMesh(wheel, *ExtraRearWheelsT[i], s)) {
            // Extra wheels have no droop factor of their own and reset the rear right one.
            freeCamberDegreeRR = 0;
        } else {
            // Grip goes to 0 in the air, and Braking eases it back from there. The light brake
            // torque, 20 with Brake at 200, slows the free spin.
            ExtraRearWheelsFriction[i].stiffness = 0;
            wheel.sidewaysFriction = ExtraRearWheelsFriction[i];
            wheel.setBrakeTorque(Brake / 10);
        }
        const cv::quat q = wheel.transform().rotation();
        ExtraRearWheelsT[i]->setRotation(q * cv::eulerToQuat({RotationValueExtra[i], 0, q.z}));
        RotationValueExtra[i] += wheel.rpm() * 6 * dt;
    }
    for (const MainWheel& w : mainWheels()) {
        if (w.col->isGrounded()) continue;
        // Clearing the record as well as the wheel makes grip return gradually after landing,
        // because Braking eases from the record's value.
        w.record->stiffness = 0;
        w.col->sidewaysFriction = *w.record;
    }
}

// Leans the visible chassis by the body's angular velocity, smoothed over frames and limited to 3
// degrees one way and 5 the other. It also acts on the physics through the turning torque, so it
// is more than a visual step.
void CarControllerV2::Chassis() {
    const float dt = engine().clock().deltaTime();
    const cv::vec3 spin = body_->angularVelocity();
    verticalLean = clampRange(cv::lerp(verticalLean, spin.x * chassisVerticalLean, 5 * dt), -3, 3);
    horizontalLean = clampRange(cv::lerp(horizontalLean, spin.y * chassisHorizontalLean, 5 * dt), -5, 5);
    if (canControl) {
        const cv::Input& input = engine().input();
        // The product makes the turning torque follow the direction of travel: forward and right
        // gives 10000, backward and right -10000. It is 0 when either axis is 0. The axes are read
        // directly, not motorInput and steerInput.
        body_->addRelativeTorque({0, input.axis("Vertical") * input.axis("Horizontal") * 10000, 0});
    }
    chassis->setLocalRotation(cv::eulerToQuat({verticalLean, chassis->localRotation().y, horizontalLean}));
}

void CarControllerV2::Lights() {
    const float dt = engine().clock().deltaTime();
    // Lamps reach full brightness at half pedal: motorInput -0.3 gives 0.6, and -0.5 or lower
    // gives 1. The lens value below follows the pedal one to one and never drops under its resting
    // red.
    const float b = std::clamp(-2 * motorInput, 0.0f, 1.0f);
    const float r = clampRange(-motorInput, defBrakeLightRed, 1);
    if (engine().input().keyDown("l")) headLightsOn = !headLightsOn;
    // Negative input means braking while the front left wheel turns forward and reversing
    // otherwise. This flag sends the same brightness to the brake lights or the reverse lights and
    // lets the other set fade out.
    const bool rolling = Wheel_FL->rpm() > 0;
    for (cv::Light* light : BrakeLights) {
        if (!light) continue;
        light->intensity = rolling ? b : cv::lerp(light->intensity, 0, 5 * dt);
        // The lens is updated inside the loop, so it changes only when the list holds at least one
        // light.
        if (BrakeLightsLensMaterial) {
            float& red = BrakeLightsLensMaterial->color.x;
            red = cv::lerp(red, rolling ? r : defBrakeLightRed, 5 * dt);
        }
    }
    for (cv::Light* light : HeadLights) {
        if (!light) continue;
        light->enabled = headLightsOn;
        if (HeadLightsLensMaterial) {
            cv::vec4& lens = HeadLightsLensMaterial->color;
            // Only the colour switches; the lens keeps its own alpha.
            lens = headLightsOn ? cv::vec4(1, 1, 1, lens.w) : cv::vec4(cv::vec3(defHeadLightsLightWhite), lens.w);
        }
    }
    for (cv::Light* light : ReverseLights)
        if (light) light->intensity = rolling ? cv::lerp(light->intensity, 0, 5 * dt) : b;
}

void CarControllerV2::SkidSound() {
    cv::WheelHit hit;
    // Without ground contact the slip must read as 0, so that the sound fades while the wheel is
    // in the air.
    if (!Wheel_FR->getGroundHit(hit)) hit = cv::WheelHit{};
    if (!ownSound_) return;
    const float side = std::fabs(hit.sidewaysSlip);
    const float forward = std::fabs(hit.forwardSlip);
    // Slip past either limit sets the volume directly: 6 sideways and 2 forward give 0.3 + 0.1 =
    // 0.4. Below both limits the volume falls by 1 per second, so the sound tails off instead of
    // stopping dead.
    if (side > 5 || forward > 7)
        ownSound_->setVolume(side / 20 + forward / 20);
    else
        ownSound_->setVolume(ownSound_->volume - engine().clock().deltaTime());
}

// Plays a random crash clip at a slightly varied pitch when the impact speed is above
// crashSoundLimit. An empty clip list must leave early, as there would be nothing to index.
void CarControllerV2::onContact(const cv::Collision& collision) {
    if (parked_ || collision.contacts.empty() ||
        glm::length(collision.relativeVelocity) <= static_cast<float>(crashSoundLimit) || crashClips.empty())
        return;
    const cv::Collider* own = collision.contacts.front().thisCollider;
    // Only the first contact is examined; a hit on a collider in the Wheel layer stays silent, so
    // hard landings on the wheels do not sound like crashes.
    if (own && own->gameObject().layer() == cv::layerIndex("Wheel")) return;
    crashSound_->clip = crashClips[static_cast<size_t>(cv::Random::range(0, static_cast<int>(crashClips.size())))];
    crashSound_->setPitch(cv::Random::range(1.0f, 1.2f));
    crashSound_->play();
}

// --- GUI pass ---

void CarControllerV2::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui || parked_) return;
    cv::GuiSkin& skin = gui->skin();
    skin.font = dashBoardFont;
    skin.label.fontSize = 12;
    skin.label.padding.top = 3;  // the demo panel's first line starts at its box's top edge
    skin.box.fontSize = 12;
    const cv::GuiMatrix saved = gui->matrix();
    if (!canControl) return;
    // Must come before the steering wheel is drawn: it turns steeringWheelControl off when tilt
    // steers, and it shows the arrows that the wheel then hides again.
    guiControlsVisibility();
    if (steeringWheelControl && mobileController) {
        setShown(leftArrow, false);
        setShown(rightArrow, false);
        const cv::GuiRect& r = steeringWheelTextureRect;
        // The sign is flipped for the same reason as in AccelerometerInputs. The saved matrix is
        // put back afterwards, or the panel and the dials would be drawn rotated too.
        gui->rotateAroundPivot(-steeringWheelsteerAngle,
                               cv::vec2(r.x + r.width / 2, r.y + r.height / 2) + steeringWheelPivotPos);
        gui->drawTexture(r, steeringWheelTexture);
        gui->setMatrix(saved);
    }
    if (demoGUI) guiDemoPanel();
    if (dashBoard) guiDashboard();
}

// Steering and engine controls are decided separately, so tilt can replace the arrows while the
// pedals stay. Tilt steering overrides the on-screen wheel in every pass. With keyboard control
// and no tilt nothing is touched, so what MobileGUI hid stays hidden.
void CarControllerV2::guiControlsVisibility() {
    if (useAccelerometerForSteer) {
        setShown(leftArrow, false);
        setShown(rightArrow, false);
        setShown(handBrakeGui, true);
        steeringWheelControl = false;
    } else if (mobileController) {
        setShown(leftArrow, true);
        setShown(rightArrow, true);
        setShown(handBrakeGui, true);
    }
    if (useAccelerometerForEngine) {
        setShown(gasPedal, false);
        setShown(brakePedal, false);
        setShown(handBrakeGui, true);
    } else if (mobileController) {
        setShown(gasPedal, true);
        setShown(brakePedal, true);
        setShown(handBrakeGui, true);
    }
}

void CarControllerV2::guiDemoPanel() {
    cv::GuiSystem& gui = *cv::GuiSystem::current();
    const float W = static_cast<float>(engine().screen().width);
    const float g = guiWidth;
    const cv::vec3 tilt = engine().input().acceleration();
    gui.backgroundColor = {0, 0, 0, 1};
    gui.box({W - 410 - g, 10, 400, 220});
    const float x = W - 400 - g;
    numberLabel(gui, {x, 10, 400, 150}, "Engine RPM : ", EngineRPM);
    numberLabel(gui, {x, 30, 400, 150}, "Speed : ", Speed);
    numberLabel(gui, {x, 190, 400, 150}, "Horizontal Tilt : ", tilt.x, false);
    numberLabel(gui, {x, 210, 400, 150}, "Vertical Tilt : ", tilt.y, false);
    // The wheel lines follow the driven axle, the front one when both are driven; with neither
    // driven they are left out.
    const cv::WheelCollider* left = fwd ? Wheel_FL : Wheel_RL;
    const cv::WheelCollider* right = fwd ? Wheel_FR : Wheel_RR;
    if (fwd || rwd) {
        numberLabel(gui, {x, 50, 400, 150}, "Left Wheel RPM : ", left->rpm());
        numberLabel(gui, {x, 70, 400, 150}, "Right Wheel RPM : ", right->rpm());
        numberLabel(gui, {x, 90, 400, 150}, "Left Wheel Torque : ", left->motorTorque());
        numberLabel(gui, {x, 110, 400, 150}, "Right Wheel Torque : ", right->motorTorque());
        numberLabel(gui, {x, 130, 400, 150}, "Left Wheel Brake : ", left->brakeTorque());
        numberLabel(gui, {x, 150, 400, 150}, "Right Wheel Brake : ", right->brakeTorque());
        numberLabel(gui, {x, 170, 400, 150}, "Steer Angle : ", Wheel_FL->steerAngle());
    }
    gui.backgroundColor = {0, 0, 1, 1};
    // An empty button serves as a bar. Its negative height makes it grow upwards from y = 165:
    // motorInput 0.5 gives -50, and braking clamps it to 0. The red bar further down is the mirror
    // case and shows braking.
    gui.button({W - 30 - g, 165, 10, std::clamp(-100 * motorInput, -100.0f, 0.0f)}, "");
    // The demo panel's buttons, offered to the keys' focus as well (Return presses them here;
    // Space is the handbrake).
    auto demoButton = [&gui](const cv::GuiRect& rect, const char* text, const void* id) {
        offerFocus(rect, id);
        return gui.button(rect, text);
    };
    if (mobileController) {
        if (demoButton({W - 275, 250, 250, 50}, "Use Accelerometer \n For Steer", &useAccelerometerForSteer))
            useAccelerometerForSteer = !useAccelerometerForSteer;
        if (demoButton({W - 275, 325, 250, 50}, "Use Accelerometer \n For Engine", &useAccelerometerForEngine))
            useAccelerometerForEngine = !useAccelerometerForEngine;
        if (demoButton({W - 275, 400, 250, 50}, "Use Steering Wheel", &steeringWheelControl))
            steeringWheelControl = !steeringWheelControl;
    }
    gui.backgroundColor = {1, 0, 0, 1};
    gui.button({W - 45 - g, 165, 10, std::clamp(100 * motorInput, -100.0f, 0.0f)}, "");
    if (mobileController && demoButton({250, 10, 100, 50}, "Quit", &mobileController)) engine().requestQuit();
}

void CarControllerV2::guiDashboard() {
    cv::GuiSystem& gui = *cv::GuiSystem::current();
    const float W = static_cast<float>(engine().screen().width);
    const float dt = engine().clock().deltaTime();
    // Changes the shared skin, so the dashboard is drawn after the demo panel; onGui sets the size
    // back to 12 at the start of each pass.
    gui.skin().label.fontSize = 18;
    // With limits of 1000 and 6000 the needle stands at 0 near 667 rpm and at 90 degrees near
    // 4167, as 3500 / 7000 is one half. The drawn needle eases towards this value.
    needleRotation = cv::lerp(0, 180, (EngineRPM - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM));
    // Speed 0 is at -18 degrees and 240 at 210, so 120 lands at 96.
    kMHneedleRotation = cv::lerp(-18, 210, Speed / 240);
    smoothedNeedleRotation = cv::lerp(smoothedNeedleRotation, needleRotation, 2 * dt);
    // The gear and the speed are drawn before their dials and show through the dials' windows,
    // in a dark ink that reads against what lies behind; the engine speed is written on its dial.
    cv::vec4& ink = gui.skin().label.textColor;
    // ink refers to the skin's own colour, so the old value is kept and put back after each dark
    // label; otherwise later labels would stay dark.
    const cv::vec4 light = ink;
    ink = {0.1f, 0.12f, 0.18f, 1};
    // The margin of 10 rpm keeps a slight backward roll from flashing R. Gears count from 0 inside
    // and from 1 on the dial.
    if (Wheel_FL->rpm() > -10)
        numberLabel(gui, {W - 90, 150, 40, 40}, "", static_cast<float>(CurrentGear + 1));
    else
        gui.label({W - 90, 150, 40, 40}, "R");
    ink = light;
    gui.drawTexture({W - 270, 50, 256, 128}, speedOMeter);
    numberLabel(gui, {W - 225, 150, 100, 40}, "", EngineRPM);
    ink = {0.1f, 0.12f, 0.18f, 1};
    numberLabel(gui, {84, 116, 100, 40}, "", Speed);
    ink = light;
    gui.drawTexture({10, 10, 180, 180}, kiloMeter);
    const cv::GuiMatrix saved = gui.matrix();
    // The pivot is the centre of the 256-pixel needle image: W - 270 + 128 and 50 + 128. Restoring
    // the matrix before the second needle keeps the two rotations from adding up.
    gui.rotateAroundPivot(smoothedNeedleRotation, {W - 142, 178});
    gui.drawTexture({W - 270, 50, 256, 256}, speedOMeterNeedle);
    gui.setMatrix(saved);
    gui.rotateAroundPivot(kMHneedleRotation, {100, 100});
    gui.drawTexture({45, 40, 110, 130}, kiloMeterNeedle);
    gui.setMatrix(saved);
}
