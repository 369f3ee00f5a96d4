// The message list, the dashboard readouts and the small gadgets of the race kit.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/gui/gui_system.h"
#include "racekit/JBird.h"
#include "racekit/JCollateralDamage.h"
#include "racekit/JDisplayDrive.h"
#include "racekit/JDisplayGear.h"
#include "racekit/JDisplayGearMode.h"
#include "truck/JControlledCar.h"
#include "racekit/JDisplayRPM.h"
#include "racekit/JDisplaySpeed.h"
#include "racekit/JFlipBack.h"
#include "racekit/JMessages.h"
#include "racekit/JSwitchFS.h"
#include "racekit/JTeleport.h"
#include "engine/render/screen_modes.h"
#include "racekit/racekit_fixture.h"

namespace {

// Most tests here set a gadget's fields, then either call its handler directly for an exact result
// or run the engine so that input, start and drawing take part.
class GadgetsTest : public RaceKitTest {
protected:
    void SetUp() override {
        engine.addSystem(std::make_unique<cv::GuiSystem>(engine));
        loadTrack();
    }
    // Every call makes a new object, even under the same name. The component comes back before a
    // step has run, so fields it reads when it starts can still be set.
    template <class T>
    T& gadget(const char* name = "gadget") {
        cv::GameObject& o = engine.world().createObject(name);
        return o.addComponent<T>();
    }
    // Keeps draw order and duplicates, which lets a test count how often a text is on screen.
    std::vector<std::string> shownTexts() {
        std::vector<std::string> out;
        for (const cv::GuiDrawCommand& c : cv::GuiSystem::current()->drawList()) out.push_back(c.text);
        return out;
    }
    float now() { return static_cast<float>(engine.clock().time()); }
};

// Degrees of a turn about axis (the turn is known to be about that axis).
float turnAbout(const cv::quat& q, const cv::vec3& axis) {
    // A unit quaternion for a turn a holds axis * sin(a/2) and cos(a/2), so atan2 yields a/2 with
    // its sign. A turn of -180 gives -1 and 0, hence -90, doubled to -180. The negated quaternion
    // is the same rotation but reads 360 degrees apart (90 becomes -270), so the sign of q matters
    // to the callers.
    return 2 * std::atan2(glm::dot(cv::vec3(q.x, q.y, q.z), axis), q.w) * cv::kRadToDeg;
}

}  // namespace

TEST_F(GadgetsTest, TheHelpListsTheKeysNewestFirstThenGoesOneAPass) {
    JMessages& m = gadget<JMessages>();
    // Must be set before the first step, because the "JCar: v7" line is built when the component
    // starts.
    m.version = "v7";
    steps(1);  // starts
    const float t0 = now();
    std::vector<std::string> texts;
    for (const JMessageData& d : m.messages) texts.push_back(d.str);
    EXPECT_EQ(texts, (std::vector<std::string>{"press h to get short help", "JCar: v7", "arrows for steering, gas",
                                               "spacebar for brake", "t cycles through all-, back- and frontdrive",
                                               "g toggles manual/automatic gears", "page up/page down to switch gear",
                                               "r to reset car"}));
    EXPECT_NEAR(m.messages.front().startTime, t0 + 60, 1e-4f);  // delayed by 60 s
    EXPECT_NEAR(m.messages.front().endTime, t0 + 120, 1e-4f);
    EXPECT_NEAR(std::next(m.messages.begin())->endTime, t0 + 60, 1e-4f);
    EXPECT_NEAR(m.messages.back().endTime, t0 + 10, 1e-4f);
    steps(1);
    std::vector<std::string> shown = shownTexts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "r to reset car"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "press h to get short help"), 0);  // not yet
    // The clock is now just past t0 + 10. One pass has dropped the oldest line, taking 8 messages
    // to 7; the next five passes drop the other five key lines and leave 2.
    seconds(10);  // the six key lines run out; one goes each pass
    EXPECT_EQ(m.messages.size(), 7u);
    EXPECT_EQ(m.messages.back().str, "page up/page down to switch gear");
    steps(5);
    EXPECT_EQ(m.messages.size(), 2u);
    // This carries the clock past t0 + 60, where the version line ends and the delayed "press h"
    // line begins.
    seconds(50.5f);
    shown = shownTexts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "press h to get short help"), 1);
    EXPECT_EQ(m.messages.size(), 1u);  // "JCar: v7" ran out at 60 s
}

TEST_F(GadgetsTest, PressingHRestartsTheHelpWithItsDelay) {
    JMessages& m = gadget<JMessages>();
    // After 30 s only the version line and the delayed line are left. A count of 8 after the key
    // press therefore shows that the list was rebuilt; appending would give 10.
    seconds(30);
    playScenario(engine, "at 0 key down h\nat 0.1 key up h\n");
    steps(1);
    const float t = now();
    EXPECT_EQ(m.messages.size(), 8u);
    EXPECT_NEAR(m.messages.front().startTime, t + 60, 1e-3f);
}

TEST_F(GadgetsTest, AddMessageWithADelay) {
    JMessages& m = gadget<JMessages>();
    steps(1);
    const float t = now();
    // The second argument changes its meaning: alone it is the duration, so this ends at t + 2.
    // With a third argument it is the delay and the third is the duration, so "later" runs from t
    // + 1 to t + 4. New messages go to the front.
    m.AddMessage("now", 2);
    m.AddMessage("later", 1, 3);
    EXPECT_EQ(m.messages.front().str, "later");
    EXPECT_NEAR(m.messages.front().startTime, t + 1, 1e-4f);
    EXPECT_NEAR(m.messages.front().endTime, t + 4, 1e-4f);
    EXPECT_NEAR(std::next(m.messages.begin())->endTime, t + 2, 1e-4f);
}

TEST_F(GadgetsTest, TheSpeedNeedleAndTheOdometerWheels) {
    struct Case {
        float distance;
        std::vector<float> wheels;
    };
    // The first wheel shows hundreds with their fraction: 12345 / 100 is 123.45, so 3.45. A higher
    // wheel rests on its whole digit until the wheel below passes 9, then turns along with it:
    // 1995 gives 9.95, so the thousands wheel shows 1.95, while the next still rests at 0.
    // Negative distances wrap backwards, so -5 reads 9.95 on each wheel.
    for (const Case& c : {Case{12345, {3.45f, 2, 1}}, Case{1995, {9.95f, 1.95f, 0}}, Case{99, {0.99f, 0, 0}},
                          Case{99950, {9.5f, 9.5f, 9.5f}}, Case{-5, {9.95f, 9.95f, 9.95f}}}) {
        std::vector<float> values(c.wheels.size());
        JDisplaySpeed::dialValues(c.distance, values);
        for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.wheels[i], 1e-5f) << c.distance << " " << i;
    }
    JDisplaySpeed& speed = gadget<JDisplaySpeed>();
    speed.car = car;
    cv::GameObject& wheel = engine.world().createObject("wheel");
    // With a single dial only the first wheel is computed.
    speed.dials = {&wheel.transform()};
    car->gameObject().getComponent<cv::RigidBody>()->setVelocity({0, 0, 10});  // 36 km/h
    car->totaldist = 1234;
    speed.onUpdate();
    // The needle turns 1.2 degrees per km/h, here 43.2. A wheel turns 36 degrees per digit: 1234
    // reads 2.34, so -84.24.
    EXPECT_NEAR(turnAbout(speed.transform().localRotation(), {0, 1, 0}), 36 * 1.2f, 1e-3f);
    EXPECT_NEAR(turnAbout(wheel.transform().localRotation(), {1, 0, 0}), -36 * 2.34f, 1e-3f);
}

TEST_F(GadgetsTest, EachNeedleSettlesOnItsValueAFifthAtATime) {
    JDisplayRPM& rpm = gadget<JDisplayRPM>();
    JDisplayGear& gear = gadget<JDisplayGear>();
    JDisplayDrive& drive = gadget<JDisplayDrive>();
    JControlledCar& truck = gadget<JControlledCar>("truck");
    JDisplayGearMode& mode = gadget<JDisplayGearMode>();
    rpm.car = gear.car = drive.car = car;
    mode.car = &truck;
    struct Case {
        int gear;
        JWheelType drive;
        bool automatic;
        float gearAngle, driveAngle, modeAngle;
    };
    // Expected rest positions: -36 degrees per gear, so gear 3 is at -108; 102 for back drive, 51
    // for all-wheel and 0 for front; 35 for manual and 0 for automatic.
    for (const Case c :
         {Case{3, JWheelType::Back, false, -108, 51 * 0.4f * 5, 35},
          Case{0, JWheelType::All, true, 0, 51 * 0.2f * 5, 0}, Case{5, JWheelType::Front, false, -180, 0, 35}}) {
        car->currentGear = c.gear;
        car->wheelDrive = c.drive;
        truck.automatic = c.automatic;
        // Each case starts from zero, otherwise the check of the first fifth would depend on where
        // the previous case ended. For gear 3 that first move is -21.6.
        gear.reading = drive.reading = mode.reading = 0;
        gear.onUpdate();
        EXPECT_NEAR(gear.reading, -36 * (c.gear * 0.2f), 1e-4f);  // the first fifth
        // Each pass leaves 0.8 of the gap, so after 200 passes about 4e-20 of it remains, far
        // below the tolerance.
        for (int i = 0; i < 200; ++i) {
            gear.onUpdate();
            drive.onUpdate();
            mode.onUpdate();
        }
        EXPECT_NEAR(gear.reading, c.gearAngle, 1e-3f);
        EXPECT_NEAR(drive.reading, c.driveAngle, 1e-3f);
        EXPECT_NEAR(mode.reading, c.modeAngle, 1e-3f);
        EXPECT_NEAR(turnAbout(gear.transform().localRotation(), {1, 0, 0}), c.gearAngle, 1e-2f);
        EXPECT_NEAR(turnAbout(drive.transform().localRotation(), {1, 0, 0}), c.driveAngle, 1e-2f);
    }
    // The rev counter follows the engine while it runs and falls back to 0 when it stops.
    car->motorRPM = 3000;
    // The running state of the motor follows this sound, so the test starts and stops the engine
    // through it.
    cv::AudioSource& sound = *car->gameObject().getComponent<cv::AudioSource>();
    sound.stop();
    rpm.onUpdate();
    EXPECT_EQ(rpm.reading, 0);
    sound.play();
    ASSERT_TRUE(car->MotorRunning());
    rpm.onUpdate();
    // 3000 rpm stands for 111.6 degrees, and a fifth of that is 22.32.
    EXPECT_NEAR(rpm.reading, 3000 * 0.0372f * 0.2f, 1e-3f);
    for (int i = 0; i < 200; ++i) rpm.onUpdate();
    EXPECT_NEAR(rpm.reading, 3000 * 0.0372f, 1e-3f);
    EXPECT_NEAR(turnAbout(rpm.transform().localRotation(), {0, 1, 0}), 3000 * 0.0372f, 1e-2f);
    sound.stop();
    rpm.onUpdate();
    // Stopping changes only the target to 0. The needle still moves by fifths, so one pass leaves
    // 89.28.
    EXPECT_NEAR(rpm.reading, 0.8f * 3000 * 0.0372f, 1e-3f);
}

TEST_F(GadgetsTest, RPutsTheCarBackOnItsWheels) {
    car->gameObject().addComponent<JFlipBack>();
    struct Case {
        cv::vec3 euler;
        float horizontal, yaw;
    };
    // The axis adds 5 degrees times its value to the yaw: 350 + 5 is 355, 100 - 5 is 95, and 2 -
    // 2.5 wraps to 359.5. Pitch and roll go to zero whatever they were.
    for (const Case c : {Case{{0, 350, 90}, 1, 355}, Case{{30, 100, 0}, -1, 95}, Case{{0, 2, 170}, -0.5f, 359.5f}}) {
        car->transform().setLocalEulerAngles(c.euler);
        const cv::vec3 before = car->transform().localPosition();
        playScenario(engine,
                     "at 0 axis Horizontal " + std::to_string(c.horizontal) + "\nat 0 key down r\nat 0.02 key up r\n");
        car->gameObject().getComponent<cv::RigidBody>()->setVelocity({3, 1, 2});
        // Gravity would otherwise change the height and the velocity before they are compared with
        // the exact lift of 1 and with zero.
        engine.runFrame(0);  // a frame without a physics step
        const cv::vec3 euler = car->transform().localEulerAngles();
        // Compared as a difference of angles, so 359.5 and -0.5 count as the same yaw.
        EXPECT_NEAR(cv::deltaAngle(euler.y, c.yaw), 0, 1e-3f) << c.euler.y;
        EXPECT_NEAR(euler.x, 0, 1e-3f);
        EXPECT_NEAR(euler.z, 0, 1e-3f);
        EXPECT_NEAR(car->transform().localPosition().y, before.y + 1, 1e-5f);
        EXPECT_EQ(car->gameObject().getComponent<cv::RigidBody>()->velocity(), cv::vec3(0.0f));
        // Lets the key release play out, so that the next case starts with a new press.
        steps(2);
    }
}

TEST_F(GadgetsTest, TheTeleportPutsTheBodyOverItsDestination) {
    JTeleport& teleport = gadget<JTeleport>();
    cv::GameObject& dest = engine.world().createObject("dest");
    dest.transform().setPosition({10, 5, -20});
    teleport.dest = &dest;
    // Read before the jump: the body keeps its own height plus 0.1 and takes only x and z from the
    // destination, whose y of 5 is ignored.
    const float height = car->transform().position().y;
    teleport.onTriggerEnter(*car->gameObject().getComponent<cv::Collider>());
    EXPECT_EQ(car->transform().position(), cv::vec3(10, height + 0.1f, -20));
}

TEST_F(GadgetsTest, AHardHitSetsTheObjectFreeOnce) {
    cv::GameObject& cone = box("cone", {0, 0.5f, 40}, {0.5f, 1, 0.5f}, 5);
    // A kinematic body is not moved by forces, so the cone stands still until the component
    // releases it.
    body(cone).setKinematic(true);
    JCollateralDamage& damage = cone.addComponent<JCollateralDamage>();
    cv::Collision hit;
    hit.relativeVelocity = {4, 0, 3};  // 5: not more than impactFactor
    damage.onContact(hit);
    EXPECT_TRUE(body(cone).isKinematic());
    EXPECT_TRUE(damage.enabled);
    // A speed of 8 is over the limit. The component then lifts the cone by 0.5, from 0.5 to 1, and
    // switches itself off, so later hits change nothing.
    hit.relativeVelocity = {0, 0, 8};
    hit.contacts.push_back({});
    hit.contacts.back().point = {0, 0.5f, 39.75f};
    damage.onContact(hit);
    EXPECT_FALSE(body(cone).isKinematic());
    EXPECT_FALSE(damage.enabled);
    EXPECT_NEAR(cone.transform().position().y, 1.0f, 1e-5f);
    // The push shows in the velocities only after a physics step.
    steps(1);
    EXPECT_GT(body(cone).velocity().z, 0.0f);
    EXPECT_GT(body(cone).angularVelocity().x, 0.0f);  // pushed above its centre: it tips forward
}

TEST_F(GadgetsTest, BirdsSingNowAndThen) {
    cv::GameObject& tree = engine.world().createObject("tree");
    cv::AudioSource& source = tree.addComponent<cv::AudioSource>();
    tree.addComponent<JBird>().sounds = {"birds"};
    int quietSteps = 0;
    // The wait averages 500 steps; the cap of 20000 is forty times that and only keeps a silent
    // bird from looping forever.
    for (; quietSteps < 20000 && !source.isPlaying(); ++quietSteps) steps(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip, "birds");
    EXPECT_GT(quietSteps, 20);  // two chances in a thousand a step
}

TEST_F(GadgetsTest, TheScreenSwitchGoesFullScreenAndBack) {
    struct Case {
        bool startFull;
        cv::DisplayMode start;
        int winx, winy;
    };
    // The expected window is 640 x 480, limited to the screen width less 8 and height less 40: a
    // height of 500 gives 460, a width of 600 gives 592. Starting in a window keeps the window's
    // own size.
    for (const Case c : {Case{false, {1280, 800, 60}, 1280, 800}, Case{true, {1000, 500, 75}, 640, 460},
                         Case{true, {600, 700, 50}, 592, 480}}) {
        cv::ScreenModes::install(nullptr);
        engine.screen() = {1280, 800};
        if (c.startFull)
            cv::ScreenModes::current().setResolution(c.start.width, c.start.height, true, c.start.refreshRate);
        JSwitchFS& button = gadget<JSwitchFS>();
        // The button reads the current mode when it starts, so the mode has to be set before this
        // step.
        steps(1);
        EXPECT_EQ(button.fsx, c.start.width);
        EXPECT_EQ(button.fsy, c.start.height);
        EXPECT_EQ(button.refresh, c.start.refreshRate);
        EXPECT_EQ(button.winx, c.winx);
        EXPECT_EQ(button.winy, c.winy);
        // The centre of the button is 16 + 34 / 2 = 33 across and 16 + 24 / 2 = 28 down. Taps
        // count y from the bottom, so a height of 800 gives 772.
        const int y = engine.screen().height - 28;  // the button at (16, 16, 34, 24) from the top left
        playScenario(engine, "at 0 tap 33 " + std::to_string(y) + "\n");
        steps(2);
        EXPECT_NE(cv::ScreenModes::current().fullScreen(), c.startFull);
        // The switch asks for the opposite of the starting mode and keeps the refresh rate.
        const std::string asked =
            c.startFull ? std::to_string(c.winx) + " x " + std::to_string(c.winy) + " window"
                        : std::to_string(c.start.width) + " x " + std::to_string(c.start.height) + " full screen";
        EXPECT_TRUE(cv::Log::contains("screen: " + asked + " at " + std::to_string(c.start.refreshRate) + " Hz"))
            << asked;
        // An old button would sit at the same place and answer the next case's tap as well; the
        // step lets the removal take effect.
        engine.world().destroy(button.gameObject());
        steps(1);
    }
    cv::ScreenModes::install(nullptr);
}
