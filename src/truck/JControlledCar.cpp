/*
 * Turns player input into truck motion and decides how a level ends. onCreate finds the screens
 * and onStart gathers the cargo; onUpdate then checks the goods, reads the controls, applies the
 * pedals, pushes truck and load directly, and feeds the drivetrain before handling taps. showStart
 * holds the body kinematic until pressStart, which also sets disableLoadDrag; LevelFail clears it
 * again. A run fails in one of two ways: LevelFail freezes this scene under its own page, while
 * the contacts in onContact open the "levelfail" scene.
 */
#include "truck/JControlledCar.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "base/advert_bridge.h"
#include "base/focus.h"
#include "base/layout.h"
#include "base/scene_lookup.h"
#include "base/screen_units.h"
#include "base/sizing.h"
#include "controls/PlayAreaGUIContr.h"
#include "controls/changetexture.h"
#include "controls/multitouch.h"
#include "controls/steerworking.h"
#include "base/screen_elements.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/texture.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/engine.h"
#include "state/Loading.h"
#include "state/level_rules.h"
#include "state/selectlevel.h"
#include "truck/fail_reason.h"
#include "truck/newsmoothfollow.h"

using namespace screenunits;

namespace {

constexpr const char* kScript = "JControlledCar";

// An empty reference counts as not shown, so callers need no null test of their own.
bool shown(const cv::Ref<cv::GameObject>& object) { return object && object->activeInHierarchy(); }

// Goes through Engine::current() because the static LevelFail has no instance whose engine() it
// could use.
void setTimeScale(float scale) { cv::Engine::current().clock().setTimeScale(scale); }

// The element named name, sized for the screen as authored for a page pageres pixels wide,
// at the pixel offset the screen size gives, now and after every resize.
cv::GuiTexture* sizedElement(
    const char* name, float pageres, cv::vec2 (*offset)() = [] { return cv::vec2(0.0f); }) {
    cv::GuiTexture* element = findElement(kScript, "create", name);
    // The callback captures the function pointer, not its result, so the offset is worked out anew
    // from the screen size on each call.
    keepSized(element, [pageres, offset](cv::GuiTexture& e) { referenceSizing(e, pageres, 480, offset()); });
    return element;
}

}  // namespace

std::optional<int> JControlledCar::levelOfScene(std::string_view sceneName) {
    const size_t prefix = levelrules::scenePrefix.size();
    if (sceneName.size() <= prefix) return std::nullopt;
    const std::string_view digits = sceneName.substr(prefix);
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the whole rest of the name: "LEVEL7" gives 7, but "LEVEL7b" stops at
    // the b and gives none. A number too large for int sets error and gives none as well.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return level;
}

const char* JControlledCar::destinationScene(int level, int goods) {
    // Tested first, so that the level rules are looked up only for a level that isLevel accepts.
    if (!selectlevel::isLevel(level)) return nullptr;
    // Exactly mingoods is enough: with a minimum of 5, 5 goods pass and 4 fail.
    if (goods < levelrules::of(level).mingoods) return "levelfail";
    return level < levelrules::count ? "levelcomplete" : levelrules::afterLastLevel;
}

int JControlledCar::nextCamView(int view) {
    if (view > 2) return 1;
    // Mode 2 is skipped: from 1 the sum is 2, which becomes 3, and the test above then turns 3
    // back into 1.
    return view + 1 == 2 ? 3 : view + 1;
}

JControlledCar::PedalResult JControlledCar::pedals(bool accelerator, bool brake, bool reverse, float dt,
                                                   float& pushSpeed) {
    // The accelerator wins when both pedals are down. Holding it for 50 frames of 0.02 s adds 1 to
    // pushSpeed; reverse changes only the returned accel, not this sum.
    if (accelerator) {
        pushSpeed += dt;
        return {reverse ? 2.8f : -4.3f, 0.5f};
    }
    if (brake) {
        pushSpeed = 0;
        return {0, 1.5f};
    }
    // With no pedal down pushSpeed keeps its value, so the truck goes on rolling, and the empty
    // drag tells onUpdate to leave the body's drag as it was.
    return {0, std::nullopt};
}

void JControlledCar::onCreate() {
    CubeCamara = findObject(kScript, "create", "CubeCamara");
    topviewcamera = findObject(kScript, "create", "topviewcamera");
    ispaused = false;
    failreason::clear();
    // Kept apart because goodscount can fall during the run, while the fail reasons need the
    // amount loaded at the start.
    startGoods_ = selectlevel::goodscount;
    levelfailpage = findObject(kScript, "create", "levelfailpage");
    cv::GuiTexture* failBackground = sizedElement("levelfailbg", 1280);
    levelfailbg = failBackground ? &failBackground->gameObject() : nullptr;
    replay = sizedElement("replay", 1900, [] { return cv::vec2(Wover(6.5f), Wover(6.2f)); });
    homebtn = sizedElement("homebtn", 1500, [] { return cv::vec2(Wdiv(30), Wdiv(25)); });
    mgamesbtn = sizedElement("mgamesbtn", 1500, [] { return cv::vec2(Wover(4.3f), Wdiv(22)); });
    // Stays hidden until LevelFail shows it; tapAt also uses its visibility to decide which
    // buttons respond.
    if (cv::GameObject* page = levelfailpage.get()) page->setActive(false);
    camview = 1;
    pausesymbol = sizedElement("pause", 1500);
    // Pause and the sound button keep their sizes and places on the 16:10 page at every aspect.
    cv::GuiTexture* soundButton = sizedElement("soundbtn", 1280);
    placeAcrossPage(pausesymbol);
    placeAcrossPage(soundButton);
    pausebg = sizedElement("pausescreen", 1500, [] { return cv::vec2(pageLeft() + Pover(4.5f), Pover(6.25f)); });
    if (pausebg) {
        pausebg->transform().setPosition(_pauseposqv);
        pausebg->gameObject().setActive(false);
    }
    disableLoadDrag = false;
    const std::string& scene = world().sceneName();
    const std::optional<int> level = levelOfScene(scene);
    if (!level) cv::Log::error(std::string(kScript) + ": create: the scene \"" + scene + "\" carries no level number");
    // A scene without a number plays as level 0, which gets neither the help popup nor the light.
    currentlevel = level.value_or(0);
    if (currentlevel == 1) {
        HelpPop = findObject(kScript, "create", "helpPop");
        keepSized(HelpPop ? HelpPop->getComponent<cv::GuiTexture>() : nullptr,
                  [](cv::GuiTexture& help) { referenceSizing(help, 1280); });
    }
    startBtnTex = findTexture(kScript, "create", "startBtn");
    light = findObject(kScript, "create", "Light");
    if (light) light->setActive(lightOn(currentlevel));
}

void JControlledCar::onStart() {
    StartBase();
    load_.collect(world());
}

cv::RigidBody* JControlledCar::body() const { return gameObject().getComponent<cv::RigidBody>(); }

void JControlledCar::keyboard() {
    const cv::Input& input = engine().input();
    if (input.keyDown("PageUp")) ShiftUp();
    if (input.keyDown("PageDown")) ShiftDown();
    if (input.keyDown("g")) automatic = !automatic;
    if (input.keyDown("t")) {
        // Cycles Front, All, Back and then Front again.
        wheelDrive = wheelDrive == JWheelType::Front ? JWheelType::All
                     : wheelDrive == JWheelType::All ? JWheelType::Back
                                                     : JWheelType::Front;
        // Clears the torques on every wheel, since one that the new mode no longer drives could
        // otherwise keep the last torque it was given.
        for (WheelData& w : wheels)
            if (w.col) {
                w.col->setMotorTorque(0);
                w.col->setBrakeTorque(0);
            }
    }
}

void JControlledCar::Ad_InGame_RunAction() { runAdvertHook("Ad_InGame_RunAction"); }

void JControlledCar::onUpdate() {
    if (selectlevel::goodscount <= 0) {
        cv::Log::info("GameOverrrrrrrrrrrrrrrrrrrrrr" + std::to_string(selectlevel::goodscount));
        // This block runs again each frame while no goods are left, so a reason that is already
        // named is kept, whether it came from here or from another failure.
        if (failreason::current().empty()) failreason::name(failreason::goodsLost(startGoods_));
        LevelFail();
    }
    keyboard();
    isaccelarate = multitouch::accelG;
    isbrake = multitouch::deAccelG;
    steeringangle = steerworking::wheelAngle;
    isreverse = changetexture::swipegear;
    timeseconds = -static_cast<float>(newsmoothfollow::roundedRestSeconds);  // no int negation: INT_MIN may be set

    const float dt = engine().clock().deltaTime();
    // Taken before pedals() changes speed, so that a drop can be noticed below.
    const float pushBefore = speed;
    const PedalResult pedal = pedals(isaccelarate, isbrake, isreverse, dt, speed);
    float accel = pedal.accel;
    cv::RigidBody* rigidBody = body();
    if (pedal.drag && rigidBody) rigidBody->setDrag(*pedal.drag);
    // Braking sets the push speed to 0 at once, and the load is told how much was lost: from 3 to
    // 0 it is handed a velocity of length 3. Accelerating never enters here, as speed then grows.
    if (speed < pushBefore && rigidBody) load_.release(*rigidBody, -transform().forward() * (pushBefore - speed));
    pushAndTurn(dt);
    if (rigidBody) load_.watch(*rigidBody, std::abs(speed));

    // Limits the drivetrain steer to about 0.67 either way: an angle of 60 gives -0.4, and 150 is
    // first cut to 100. The direct turn in pushAndTurn uses the angle without this limit.
    float steer = -std::clamp(steeringangle, -100.0f, 100.0f) / 150;
    // The input axis replaces the on-screen wheel when checkForActive is unset or active in the
    // scene.
    if (!checkForActive || checkForActive->activeInHierarchy()) steer = engine().input().axis("Horizontal");

    if (automatic) {
        switch (automaticShift(accel, currentGear, motorRPM, shiftUpRPM, shiftDownRPM)) {
        case Shift::Up: ShiftUp(); break;
        case Shift::Down: ShiftDown(); break;
        case Shift::None: break;
        }
        // Gear 0 runs backwards, so accel changes sign. The gear is read after the shift above,
        // which itself needs the unflipped accel.
        if (currentGear == 0) accel = -accel;
    }
    HandleMotor(steer, accel);

    const cv::Input& input = engine().input();
    if (input.pointerDown()) tapAt(input.pointerPosition());
    // Repeated each frame while Start is shown; pressStart must clear showStart as well as the
    // kinematic state, or the next frame would hold the body again.
    if (showStart && rigidBody) rigidBody->setKinematic(true);
    offerButtons();
}

cv::GuiRect JControlledCar::cameraButton() { return {Wdiv(90), Hdiv(50), Wdiv(8), Hdiv(10)}; }
cv::GuiRect JControlledCar::startButton() { return {Wover(2.7f), Hover(1.5f), Wdiv(4), Hdiv(4)}; }

bool JControlledCar::cameraShown() const {
    const PlayAreaGUIContr* playArea = PlayAreaGUIContr::myScript.get();
    // True between pressStart and LevelFail, unless the play area reports a pause. A missing play
    // area counts as not paused.
    return disableLoadDrag && !(playArea && playArea->Is_Paused);
}

void JControlledCar::offerButtons() {
    // Return presses Start; on the fail page the focus moves between replay and home, and
    // Escape goes home; while driving, Escape pauses and C presses the camera button.
    if (showStart) offerFocus(startButton(), &startBtnTex);
    // The fail page comes first, so its buttons take the focus even in a run that has started.
    if (shown(levelfailpage)) {
        offerFocus(replay);
        offerFocus(homebtn);
        offerBack(homebtn);
    } else if (started && !ispaused) {
        offerBack(pausesymbol);
    }
    if (engine().input().keyDown("c") && cameraShown()) tapCentreOf(cameraButton());
}

void JControlledCar::pushAndTurn(float dt) {
    // With dt 0.02, speed 5 and an angle of 50, the truck moves 0.1 and turns 0.3 degrees.
    const float push = dt * speed;
    const float turn = dt * steeringangle * 0.3f;
    if (push == 0 && turn == 0) return;
    cv::Transform& self = transform();
    // The old pose must be saved before the move, because carry() works from it together with the
    // body's new one.
    const cv::vec3 fromPosition = self.position();
    const cv::quat fromRotation = self.rotation();
    // Moving before turning keeps this frame's push on the old heading.
    self.translate(cv::vec3(0, 0, -push), cv::Space::Self);
    self.rotate(cv::vec3(0, 1, 0), turn, cv::Space::World);
    if (const cv::RigidBody* rigidBody = body()) load_.carry(*rigidBody, fromPosition, fromRotation, cargoHold);
}

void JControlledCar::pause() {
    ispaused = true;
    // Camera mode 3 is dropped on pausing, and onGui refuses to change the mode while ispaused is
    // set.
    if (camview == 3) camview = 1;
    if (pausebg) pausebg->gameObject().setActive(true);
    engine().clock().setTimeScale(0);
    if (cv::AudioSource::listenerVolume() != 0) cv::AudioSource::setListenerVolume(0);
}

void JControlledCar::onApplicationPause(bool background) {
    // A run the player leaves pauses as the pause button pauses it and waits under the pause
    // panel; before Start and under the fail page there is nothing to stop.
    if (background && started && !shown(levelfailpage)) pause();
}

void JControlledCar::tapAt(cv::vec2 p) {
    cv::Clock& clock = engine().clock();
    const bool failPageShown = shown(levelfailpage);
    // Pause needs a started run without the fail page, while home and replay need the page, so one
    // tap cannot do both.
    if (pausesymbol && pausesymbol->hitTest(p) && started && !failPageShown) pause();
    if (homebtn && homebtn->hitTest(p) && failPageShown) {
        // Undoes the time scale of 0 set by LevelFail before the menu opens.
        clock.setTimeScale(1);
        engine().scenes().open("menu");
    }
    if (replay && replay->hitTest(p) && failPageShown) {
        selectlevel::armLevel(selectlevel::qvcurrentlevel);
        cv::Log::info(std::to_string(selectlevel::goodscount) +
                      "==again goods loaded in truck=level is=" + std::to_string(selectlevel::qvcurrentlevel));
        // Loading is told which level to load before its scene opens.
        Loading::levelName = levelrules::sceneName(currentlevel);
        ispaused = false;
        clock.setTimeScale(1);
        engine().scenes().open("Loading");
    }
}

void JControlledCar::onGui() {
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    // Picture buttons: no inner margins, and no button frame behind the picture.
    cv::GuiStyle style = gui->skin().button;
    // style is a local copy, so these changes leave the skin's own button style alone.
    style.padding = {};
    style.background = nullptr;
    if (cameraShown() && gui->button(cameraButton(), camsymbol, style)) {
        cv::Log::info(std::string(ispaused ? "True" : "False") + "========pauseeee");
        if (!ispaused) camview = nextCamView(camview);
    }
    if (showStart && gui->button(startButton(), startBtnTex, style)) pressStart();
}

void JControlledCar::pressStart() {
    // Missing controls are logged, but the run still starts.
    if (cv::GameObject* controls = multitouch::controls.get())
        controls->setActive(true);
    else
        logMissing(kScript, "Start", "NewPlayareabtns");
    if (cv::RigidBody* rigidBody = body()) rigidBody->setKinematic(false);
    disableLoadDrag = true;
    showStart = false;
    started = true;
}

void JControlledCar::onContact(const cv::Collision& collision) {
    const cv::GameObject& other = *collision.gameObject;
    cv::SceneManager& scenes = engine().scenes();
    // The tests in this method are not exclusive: an object can match by tag and by name, and each
    // match acts.
    if (other.tag() == "AICar") {
        failreason::name(failreason::hitTraffic(other.name()));
        scenes.open("levelfail");
    }
    if (other.name() == "Ground") {
        cv::Log::info("Level fail landmite");
        failreason::name(failreason::ontoTheGrass);
        scenes.open("levelfail");
    }
    if (other.name() == "Destination") {
        const int goods = selectlevel::goodscount;
        cv::Log::info(std::to_string(currentlevel) + "=lvl==goods" + std::to_string(goods));
        // Null means the level is not in the tables; no scene opens then and the run goes on.
        const char* next = destinationScene(currentlevel, goods);
        if (!next) {
            cv::Log::error(std::string(kScript) + ": destination: level " + std::to_string(currentlevel) +
                           " is not in the level tables");
        } else {
            // Comparing as string_view checks the text; comparing the plain pointers would compare
            // addresses.
            if (std::string_view(next) == "levelfail") {
                cv::Log::info(std::to_string(goods) + " goods, " +
                              std::to_string(levelrules::of(currentlevel).mingoods) + " needed");
                // Levels count from 1 and the array from 0, so level 7 reads index 6. The index is
                // reached only after destinationScene has accepted the level.
                failreason::name(failreason::tooFewGoods(goods, startGoods_,
                                                         selectlevel::mingoods[static_cast<size_t>(currentlevel - 1)]));
                finshpointnogoods = true;
            }
            scenes.open(next);
        }
    }
    if (other.name() == "mine") cv::Log::info("blast effect");
}

void JControlledCar::onTriggerEnter(cv::Collider& other) {
    if (other.gameObject().name() == "road_DeadPoint") {
        failreason::name(failreason::leftTheRoad);
        LevelFail();
    }
}

// Static and built on class-wide references, so that Drag2 can call it without holding a truck.
// Each reference is tested before use, and a repeated call leaves the same state, which matters
// because onUpdate may call it every frame.
void JControlledCar::LevelFail() {
    disableLoadDrag = false;
    if (cv::GameObject* controls = multitouch::controls.get()) controls->setActive(false);
    if (cv::GameObject* page = levelfailpage.get()) page->setActive(true);
    setTimeScale(0);
}
