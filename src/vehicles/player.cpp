/*
 * Drives the truck from the physics step: onFixedUpdate copies the shared pedal flags, estimates
 * the engine speed from the front wheels, lets shiftedGear pick a gear and has drive turn pedals
 * and ratio into wheel torques. onCreate has to come first, since it finds the body, checks the
 * wheels and gear table and sets parked_, which guards the physics step and the contact handler.
 * onContact records the outcome in levelfail or levelcomplete, and a later physics step opens the
 * completion scene. Driver position, rotation, camera view and level number are statics, readable
 * without a pointer to the truck.
 */
#include "vehicles/player.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/guiControl.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "controls/multitouch.h"
#include "controls/steerworking.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"
#include "truck/JControlledCar.h"
#include "truck/fail_reason.h"

using namespace screenunits;

namespace {
constexpr const char* kScript = "player";
const char* text(bool flag) { return flag ? "True" : "False"; }
}  // namespace

// --- rules ---

int player::shiftedGear(const std::vector<float>& ratios, int gear, float engineRPM, float wheelRPM, float maxRPM,
                        float minRPM, int& appropriate) {
    // Returns the gear passed in or an index into ratios, so a valid gear stays valid. With ratios
    // 4, 2, 1 and limits 3000 and 1000, a wheel at 1000 rpm in gear 0 gives an engine speed of
    // 4000; gear 0 fails the test below, gear 1 gives 2000 and is taken.
    const int count = static_cast<int>(ratios.size());
    if (engineRPM >= maxRPM)
        for (int i = 0; i < count; ++i)
            if (wheelRPM * ratios[static_cast<size_t>(i)] < maxRPM) {
                gear = i;
                break;
            }
    // The search for a lower speed runs from the last gear down. With the same ratios, a wheel at
    // 400 rpm gives 400, 800 and then 1600, so gear 0 is taken. At standstill every product is 0,
    // nothing is found and the gear stays as it was.
    if (engineRPM <= minRPM) {
        appropriate = gear;
        bool found = false;
        for (int j = count - 1; j >= 0 && !found; --j)
            if (wheelRPM * ratios[static_cast<size_t>(j)] > minRPM) {
                appropriate = gear = j;
                found = true;
            }
        if (!found) gear = appropriate;
    }
    return gear;
}

player::Drive player::drive(bool accelerator, bool brake, bool reverse, float accel, float engineTorque, float ratio) {
    // The accelerator is tested first, so it wins when both pedals are held. The ratio must not be
    // zero, which onCreate ensures for the table.
    if (accelerator) {
        if (reverse) {
            const float a = -0.1f;
            // With torque 250 and ratio 2, the front wheels get 250 / 2 * -0.1 = -12.5 and the
            // rear wheels half of that, -6.25.
            return {a, engineTorque / ratio * a, engineTorque / ratio * a * 0.5f, false, false};
        }
        return {0.25f, 0.25f, engineTorque / ratio * 0.25f * 0.5f, false, false};
    }
    if (brake) return {accel >= 0 ? accel - accel / 10 : accel, 0, 0, true, false};
    return {accel, 0, 0, true, true};
}

// --- set-up ---

void player::sizeElement(cv::GuiTexture& element) {
    // These fields are shared by both pause elements, so they describe whichever was sized last.
    buttonwidth = element.authoredInset().z;
    buttonheight = element.authoredInset().w;
    pageres = 1280;
    minscreen = 480;
    referenceSizing(element, pageres, minscreen);
    xval = guiControl::xval;
    xdashval = guiControl::xdashval;
    ydashval = guiControl::ydashval;
    zval = guiControl::zval;
}

void player::onCreate() {
    // Drops the reason left by an earlier attempt before this level can set its own.
    failreason::clear();
    body_ = gameObject().getComponent<cv::RigidBody>();
    const std::string who = std::string(kScript) + " on \"" + gameObject().name() + "\": ";
    std::string missing;
    const std::pair<const void*, const char*> wheels[] = {
        {frontleft, "frontleft"}, {frontright, "frontright"}, {rearleft, "rearleft"}, {rearright, "rearright"}};
    for (const auto& [wheel, name] : wheels)
        if (!wheel) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) cv::Log::error(who + "missing wheel objects: " + missing + "; the truck stays parked");
    if (!body_) cv::Log::error(who + "needs a Rigidbody; the truck stays parked");
    bool ratiosOk = !gearratio.empty();
    // isfinite also rejects NaN, which a comparison with 0 alone would let through.
    for (const float r : gearratio) ratiosOk = ratiosOk && std::isfinite(r) && r != 0;
    if (!ratiosOk)
        cv::Log::error(who +
                       "refused the gear table: it needs at least one finite, non-zero ratio (the torque is "
                       "divided by it); the truck stays parked");
    parked_ = !missing.empty() || !body_ || !ratiosOk;
    // Tested only with a usable table, as gear 0 exists only when the table is not empty. After
    // this, currentgear can index gearratio directly.
    if (!parked_ && (currentgear < 0 || currentgear >= static_cast<int>(gearratio.size()))) {
        cv::Log::error(who + "currentgear " + std::to_string(currentgear) +
                       " is outside the gear table; starting in 0");
        currentgear = 0;
    }
    // A kinematic body is not moved by forces, so a truck without its wheels stays in place.
    if (parked_ && body_) body_->setKinematic(true);

    pausesymbol = findElement(kScript, "create", "pause");
    // Sized now and again after every resize.
    keepSized(pausesymbol, [this](cv::GuiTexture& e) { sizeElement(e); });
    pausebg = findElement(kScript, "create", "pausescreen");
    if (pausebg) {
        keepSized(pausebg, [this](cv::GuiTexture& e) { sizeElement(e); });
        // Hidden until MovementControl sees a touch on the pause symbol.
        pausebg->gameObject().setActive(false);
    }
}

void player::onStart() {
    // Lowering the centre of mass makes the truck harder to tip over.
    if (body_ && !parked_) body_->setCenterOfMass(body_->centerOfMass() + cv::vec3(0, -1.5f, 0));
}

// --- each physics step ---

void player::onFixedUpdate() {
    if (parked_) return;
    slipForwardFriction = 0.05f;
    slipSidewayFriction = 0.022f;
    myForwardFriction = frontleft->forwardFriction.stiffness;
    mySidewayFriction = frontleft->sidewaysFriction.stiffness;
    isaccelarate = multitouch::accelG;
    isbrake = multitouch::deAccelG;
    steeringangle = steerworking::wheelAngle;
    isreverse = multitouch::gearG;
    cv::Log::info(std::string("isaccc") + text(isaccelarate));
    cv::Log::info(std::string("isbrake") + text(isbrake));
    body_->addForce(10.0f * cv::Physics::gravity());
    // Uses the gear from the previous step, because shiftgears needs this estimate to choose the
    // next one. The torque below then uses the new gear's ratio.
    engrpm = (frontleft->rpm() + frontright->rpm()) * 0.5f * gearratio[static_cast<size_t>(currentgear)];
    shiftgears();

    const Drive d =
        drive(isaccelarate, isbrake, isreverse, accel, engtorque, gearratio[static_cast<size_t>(currentgear)]);
    accel = d.accel;
    if (!d.keep) {
        frontleft->setMotorTorque(d.front);
        frontright->setMotorTorque(d.front);
        rearleft->setMotorTorque(d.rear);
        rearright->setMotorTorque(d.rear);
    }
    // With neither pedal held, this cancels in each step whatever speed the body has gained.
    if (d.stop) body_->setVelocity(cv::vec3(0.0f));
    const float steer = engine().input().axis("Horizontal") * 30;
    frontleft->setSteerAngle(steer);
    frontright->setSteerAngle(steer);

    driver = world().find("Driverpositionnew");
    if (driver) drivepos = driver->transform().position();
    driverrotation = transform().rotation();

    levelname = world().sceneName();
    cv::Log::info("levelname" + levelname);
    const std::optional<int> level = JControlledCar::levelOfScene(levelname);
    if (!level && !levelLogged_)
        cv::Log::error(std::string(kScript) + ": the scene \"" + levelname + "\" carries no level number; level 0");
    // Set whether or not a level was found, so the error can be logged only in the first step.
    levelLogged_ = true;
    currentlevel = level.value_or(0);
    cv::Log::info("level :: " + std::to_string(currentlevel));
    // onContact only sets the flag; the scene opens here, and a failure recorded before then
    // prevents it.
    if (levelcomplete && !levelfail) engine().scenes().open("levelcomplete");
    const cv::Input& input = engine().input();
    if (input.pointerHeld()) MovementControl(input.pointerPosition());
}

void player::shiftgears() {
    currentgear = shiftedGear(gearratio, currentgear, engrpm, frontleft->rpm(), maxengrpm, minengrpm, appropriategear);
}

void player::MovementControl(cv::vec2 position) {
    if (pausesymbol && pausesymbol->hitTest(position)) {
        if (pausebg) pausebg->gameObject().setActive(true);
        engine().clock().setTimeScale(0);
    }
    // With radius 0.5 and 100 rpm this gives 0.5 * 6 * 100 * 60 / 1000 = 18.
    currentspeed = frontleft->radius * 6 * frontleft->rpm() * 60 / 1000;
    SetFrontSlip(currentspeed, frontleft->radius * 6);
}

void player::SetFrontSlip(float, float) {
    myForwardFriction = frontleft->forwardFriction.stiffness;
    mySidewayFriction = frontleft->sidewaysFriction.stiffness;
}

void player::SetRearSlip(float, float) {
    // Writes the same two fields as SetFrontSlip, so they hold the values of whichever ran last.
    myForwardFriction = rearleft->forwardFriction.stiffness;
    mySidewayFriction = rearleft->sidewaysFriction.stiffness;
}

void player::onContact(const cv::Collision& collision) {
    if (parked_) return;
    const std::string& other = collision.gameObject->name();
    if (other == "obstacle") {
        cv::Log::info("Level fail");
        levelfail = true;
        // The reason is recorded before the fail scene is opened.
        failreason::name(failreason::hitRoadBlock);
        engine().scenes().open("levelfail");
        cv::Log::info("collie" + other);
    }
    if (other == "Destination") {
        levelcomplete = true;
        cv::Log::info("Level clear");
    }
}

void player::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    const cv::GuiStyle fresh;  // no inner margins, no frame
    // Testing for 3 or more also brings a larger value, set from elsewhere, back to 1.
    if (gui->button({Wdiv(16), Hdiv(16), Wdiv(8), Hdiv(8)}, camsymbol, fresh)) camview = camview >= 3 ? 1 : camview + 1;
    char number[16];
    std::snprintf(number, sizeof number, "%d", camview);
    // The camera view's number, with a word of ours before it so it reads as a readout, in a
    // dark ink that reads against the sky behind it.
    cv::GuiStyle ink = gui->skin().label;
    ink.fontSize = H() / 28;
    ink.bold = true;
    ink.textColor = {0.1f, 0.12f, 0.18f, 1};
    cv::GuiStyle word = ink;
    word.alignment = cv::TextAnchor::UpperRight;
    // Right-aligned and ending Wdiv(80) short of Wdiv(3), where the number begins, so word and
    // number read as one line.
    gui->label({Wdiv(3) - Wdiv(5), Hdiv(32), Wdiv(5) - Wdiv(80), Hdiv(12)}, "CAMERA VIEW", word);
    gui->label({Wdiv(3), Hdiv(32), Wdiv(4), Hdiv(4)}, cv::GuiContent(std::string_view(number)), ink);
}
