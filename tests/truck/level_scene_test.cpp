// A level run in a small scene: waiting for Start, driving, pause, camera button, fail page,
// the clock and the help pop-up.
#include "truck/level_fixture.h"
#include "menus/SelectCar.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "state/Loading.h"
#include "controls/multitouch.h"
#include "controls/steerworking.h"
#include "engine/physics/wheel_collider.h"
#include "truck/newsmoothfollow.h"

namespace {

const char* kPauseTap = "at 0 tap-object pause\n";
// On a 1280 by 800 screen the button starts at 14 and is 160 wide, so its middle is at 94; from
// the top it starts at 16 and is 80 high, middle 56, which is 744 counted from the bottom.
const char* kCameraTap = "at 0 tap 94 744\n";  // the camera button: W div 90, H div 50, W div 8, H div 10

TEST_F(LevelTest, TheTruckWaitsHeldStillUntilStart) {
    openLevel("LEVEL1");
    seconds(1);
    JControlledCar* car = truck();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(JControlledCar::currentlevel, 1);
    EXPECT_TRUE(car->gameObject().getComponent<cv::RigidBody>()->isKinematic());
    EXPECT_FALSE(object("NewPlayareabtns").activeSelf());  // hidden 0.2 s after the start
    EXPECT_FALSE(JControlledCar::started);

    pressStart();
    EXPECT_TRUE(JControlledCar::started);
    EXPECT_TRUE(JControlledCar::disableLoadDrag);
    EXPECT_FALSE(car->showStart);
    EXPECT_TRUE(object("NewPlayareabtns").activeSelf());
    EXPECT_FALSE(car->gameObject().getComponent<cv::RigidBody>()->isKinematic());
}

TEST_F(LevelTest, AStartTappedBeforeTheControlsHideKeepsThemForTheRun) {
    openLevel("LEVEL1");
    pressStart();  // two frames in, before the play-area controller's hide at 0.2 s
    ASSERT_TRUE(JControlledCar::started);
    seconds(1);
    EXPECT_TRUE(object("NewPlayareabtns").activeSelf());
    EXPECT_TRUE(object("timerpatch").activeSelf());
}

TEST_F(LevelTest, PauseDoesNothingBeforeStartAndStopsTheClockAfter) {
    openLevel("LEVEL1");
    seconds(0.5f);
    play(kPauseTap);
    frames(2);
    EXPECT_FALSE(JControlledCar::ispaused);
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(object("pausescreen").activeSelf());

    pressStart();
    seconds(1);
    // Set to full first, so the 0 read after the pause can only come from the pause.
    cv::AudioSource::setListenerVolume(1);
    play(kPauseTap);
    frames(2);
    EXPECT_TRUE(JControlledCar::ispaused);
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_TRUE(object("pausescreen").activeSelf());
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 0);
    // With the time scale at 0 the 30 s of frames below add nothing to restSeconds. About one
    // second had run since Start, so a limit of 120 s stays at 119.
    const float elapsed = newsmoothfollow::restSeconds;
    seconds(30);
    EXPECT_EQ(newsmoothfollow::restSeconds, elapsed);
    EXPECT_EQ(newsmoothfollow::qvtotalTime, 119);
    EXPECT_EQ(scene(), "LEVEL1");
}

TEST_F(LevelTest, TheCameraButtonSwitchesViewsButWhilePausedOnlyLogs) {
    openLevel("LEVEL1");
    seconds(0.5f);
    pressStart();
    play(kCameraTap);
    frames(2);
    EXPECT_EQ(JControlledCar::camview, 3);
    EXPECT_TRUE(cv::Log::contains("False========pauseeee"));
    play(kPauseTap);
    frames(2);
    EXPECT_EQ(JControlledCar::camview, 1);  // pausing returns to the chase view
    play(kCameraTap);
    frames(2);
    EXPECT_TRUE(cv::Log::contains("True========pauseeee"));
    EXPECT_EQ(JControlledCar::camview, 1);
}

TEST_F(LevelTest, TheFailPageFreezesTheLevelAndRefusesThePause) {
    openLevel("LEVEL1");
    seconds(0.5f);
    pressStart();
    // The count is changed directly; the truck notices it on the next frame and opens the fail
    // page without leaving the scene.
    selectlevel::goodscount = 0;
    frames(1);
    EXPECT_TRUE(cv::Log::contains("GameOverrrrrrrrrrrrrrrrrrrrrr0"));
    EXPECT_TRUE(object("levelfailpage").activeSelf());
    EXPECT_FALSE(object("NewPlayareabtns").activeSelf());
    EXPECT_FALSE(JControlledCar::disableLoadDrag);
    EXPECT_EQ(engine.clock().timeScale(), 0);

    // The page has already stopped the time, so ispaused and the pause screen are what tell a
    // refused pause from an accepted one.
    play(kPauseTap);
    frames(2);
    EXPECT_FALSE(JControlledCar::ispaused);
    EXPECT_FALSE(object("pausescreen").activeSelf());
    EXPECT_EQ(scene(), "LEVEL1");  // mgamesbtn and the pause do nothing here
    play("at 0 tap-object mgamesbtn\n");
    frames(2);
    EXPECT_EQ(scene(), "LEVEL1");
}

TEST_F(LevelTest, ReplayOnTheFailPageArmsTheLevelAgainAndGoesThroughLoading) {
    openLevel("LEVEL3");
    // The fixture armed level 1, so the current level is set by hand to match the scene; the log
    // line expected below names it.
    selectlevel::qvcurrentlevel = 3;
    seconds(0.5f);
    pressStart();
    JControlledCar::LevelFail();
    selectlevel::goodscount = 2;  // some goods were lost
    play("at 0 tap-object replay\n");
    frames(2);
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(Loading::levelName, "LEVEL3");
    EXPECT_EQ(selectlevel::goodscount, 8);
    EXPECT_EQ(selectlevel::qvmaxtime, 180);
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_TRUE(cv::Log::contains("8==again goods loaded in truck=level is=3"));
}

TEST_F(LevelTest, HomeOnTheFailPageOpensTheMenuAtNormalSpeed) {
    openLevel("LEVEL1");
    seconds(0.5f);
    // LevelFail stops the clock, so going home has to set the time scale back to 1 or the menu
    // would open frozen.
    JControlledCar::LevelFail();
    play("at 0 tap-object homebtn\n");
    frames(2);
    EXPECT_EQ(scene(), "menu");
    EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(LevelTest, LightIsOnInLevelsFourSixAndEightOnly) {
    for (int level : {1, 4, 5, 6, 8, 9, 15}) {
        openLevel("LEVEL" + std::to_string(level));
        frames(1);
        EXPECT_EQ(object("Light").activeSelf(), level == 4 || level == 6 || level == 8) << level;
    }
}

TEST_F(LevelTest, ASceneWithoutALevelNumberIndexesNoTable) {
    openLevel("testtrack");
    frames(2);
    EXPECT_TRUE(cv::Log::contains("JControlledCar: create: the scene \"testtrack\" carries no level number"));
    EXPECT_FALSE(object("Light").activeSelf());
    cv::GameObject& destination = engine.world().createObject("Destination");
    cv::Collision touch;
    touch.gameObject = &destination;
    // The level is 0 here, for which destinationScene gives nullptr, so touching the destination
    // logs the reason and leaves the scene open.
    truck()->onContact(touch);
    frames(1);
    EXPECT_EQ(scene(), "testtrack");
    EXPECT_TRUE(cv::Log::contains("JControlledCar: destination: level 0 is not in the level tables"));
}

TEST_F(LevelTest, MissingObjectsAreNamedAndTheRestRuns) {
    std::string yaml = fixtureText("level.yaml");
    for (const std::string name : {"Light", "pause"}) {
        // The name may stand at the end of a line or before a comma. A search that fails gives
        // npos, the largest size_t, so std::min picks the one that succeeded, and + 6 skips "name:
        // " to turn Light into goneLight.
        const size_t at = yaml.find("name: " + name + "\n");
        const size_t inline_ = yaml.find("name: " + name + ",");
        yaml.replace(std::min(at, inline_) + 6, name.size(), "gone" + name);
    }
    openLevel("LEVEL1", yaml);
    seconds(0.5f);
    pressStart();
    EXPECT_TRUE(cv::Log::contains("JControlledCar: create: no object named \"Light\""));
    EXPECT_TRUE(cv::Log::contains("JControlledCar: create: no GUI element named \"pause\""));
    EXPECT_TRUE(JControlledCar::started);
}

TEST_F(LevelTest, AMissingTruckTemplateFallsBackToTheFirstTruck) {
    SelectCar::selectedbike = "truck9";
    openLevel("LEVEL1");
    frames(1);
    EXPECT_TRUE(cv::Log::contains("newsmoothfollow: start: no truck template \"truck9\"; using \"truck1_CVNew\""));
    EXPECT_NE(truck(), nullptr);
    EXPECT_EQ(newsmoothfollow::selectedtruck, "truck1_CVNew");
}

TEST_F(LevelTest, TheHelpPopUpShowsAtTwoSecondsFadesInAndGoesAtFive) {
    openLevel("LEVEL1");
    seconds(1.95f);
    EXPECT_FALSE(object("helpPop").activeSelf());
    seconds(0.1f);
    EXPECT_TRUE(object("helpPop").activeSelf());
    const cv::GuiTexture& help = *object("helpPop").getComponent<cv::GuiTexture>();
    seconds(0.15f);  // 2.2 s: the fade begins
    EXPECT_LT(help.color.w, 0.01f);
    seconds(1.05f);  // 3.25 s
    EXPECT_FLOAT_EQ(help.color.w, 1);
    seconds(1.6f);  // 4.85 s
    // find is used directly because object() dereferences its result, which is null once the
    // pop-up is gone.
    EXPECT_NE(engine.world().find("helpPop"), nullptr);
    seconds(0.2f);
    EXPECT_EQ(engine.world().find("helpPop"), nullptr);
}

TEST_F(LevelTest, OtherLevelsNeverShowTheHelpPopUp) {
    openLevel("LEVEL2");
    // Twelve half seconds make 6 s, past the whole show and removal seen in level 1. object() also
    // needs the pop-up to still exist here, hidden.
    for (int i = 0; i < 12; ++i) {
        seconds(0.5f);
        EXPECT_FALSE(object("helpPop").activeSelf()) << i;
    }
}

TEST_F(LevelTest, TheClockShowsTheLimitAfterStartAndFailsTheLevelWhenItRunsOut) {
    // A limit of 3 s keeps the run short. About 2.4 s after Start 0.6 s is left, which rounds to
    // 1; 0.2 s later 0.4 s rounds to 0 and the level fails.
    selectlevel::qvmaxtime = 3;
    openLevel("LEVEL1");
    seconds(0.5f);
    EXPECT_EQ(newsmoothfollow::qvtotalTime, 0);  // nothing runs before Start
    pressStart();
    const cv::GuiDrawList& drawn = engine.system<cv::GuiSystem>()->drawList();
    bool shown = false;
    for (const cv::GuiDrawCommand& c : drawn) shown = shown || (c.kind == cv::GuiDrawKind::Label && c.text == "00:03");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(object("timerpatch").activeSelf());
    seconds(2.4f);
    EXPECT_EQ(scene(), "LEVEL1");
    seconds(0.2f);
    EXPECT_EQ(scene(), "levelfail");
    EXPECT_EQ(newsmoothfollow::qvtotalTime, 0);
}

TEST_F(LevelTest, ContactRulesAllRunInOrderAndTheLastRequestWins) {
    openLevel("LEVEL1");
    seconds(0.5f);
    selectlevel::goodscount = 2;
    // One object meets two rules, the name Destination and the tag AICar. Two goods are enough for
    // level 1, so the destination's request for levelcomplete is the one left when the next frame
    // loads the scene.
    cv::GameObject& both = engine.world().createObject("Destination");
    both.setTag("AICar");
    cv::Collision touch;
    touch.gameObject = &both;
    truck()->onContact(touch);
    frames(1);
    EXPECT_TRUE(cv::Log::contains("1=lvl==goods2"));
    EXPECT_EQ(scene(), "levelcomplete");
}

TEST_F(LevelTest, TheDestinationWithTooFewGoodsFailsAndSaysWhy) {
    openLevel("LEVEL3");
    seconds(0.5f);
    // Level 3 needs 4 goods, so 3 is the largest count that still fails; finshpointnogoods records
    // that as the reason.
    selectlevel::goodscount = 3;
    cv::Collision touch;
    touch.gameObject = &engine.world().createObject("Destination");
    truck()->onContact(touch);
    frames(1);
    EXPECT_EQ(scene(), "levelfail");
    EXPECT_TRUE(JControlledCar::finshpointnogoods);
}

TEST_F(LevelTest, GroundFailsAtOnceAMineOnlyLogsADeadPointFreezes) {
    openLevel("LEVEL1");
    seconds(0.5f);
    cv::Collision mine;
    mine.gameObject = &engine.world().createObject("mine");
    truck()->onContact(mine);
    frames(1);
    EXPECT_TRUE(cv::Log::contains("blast effect"));
    EXPECT_EQ(scene(), "LEVEL1");

    cv::GameObject& deadPoint = engine.world().createObject("road_DeadPoint");
    // A trigger hands over the collider, not a Collision, and opens the fail page inside the
    // level; the ground contact after it still loads the levelfail scene on the next frame.
    truck()->onTriggerEnter(deadPoint.addComponent<cv::BoxCollider>());
    EXPECT_TRUE(object("levelfailpage").activeSelf());

    cv::Collision ground;
    ground.gameObject = &engine.world().createObject("Ground");
    truck()->onContact(ground);
    frames(1);
    EXPECT_TRUE(cv::Log::contains("Level fail landmite"));
    EXPECT_EQ(scene(), "levelfail");
}

TEST_F(LevelTest, TheLatchedAcceleratorDrivesTheTruckForwardUntilTheBrake) {
    openLevel("LEVEL1");
    seconds(0.5f);
    pressStart();
    const cv::vec3 start = truck()->transform().position();
    play("at 0 tap-object GDrivee\n");
    seconds(4);
    EXPECT_TRUE(multitouch::accelG);
    // speed grows by the frame time while the accelerator is latched, so 4 s give about 4; the
    // margin covers the frames before the tap takes effect.
    EXPECT_NEAR(truck()->speed, 4, 0.05f);
    EXPECT_EQ(truck()->currentGear, 0);  // forward driving uses the reverse gear
    const cv::vec3 moved = truck()->transform().position() - start;
    EXPECT_LT(moved.z, -8);  // along the truck's forward axis, -z
    EXPECT_NEAR(moved.x, 0, 0.2f);
    play("at 0 tap-object Gbrake\n");
    // The brake releases the latch as well as the push; with accelG still set, speed would start
    // growing again.
    frames(2);
    EXPECT_FALSE(multitouch::accelG);
    EXPECT_EQ(truck()->speed, 0);
}

TEST_F(LevelTest, AWheelAngleOf300TurnsTheBodyAt90DegreesPerSecondButTheWheelsOnlyToTheirClamp) {
    openLevel("LEVEL1");
    seconds(0.5f);
    pressStart();
    JControlledCar& car = *truck();
    // An inactive checkForActive and direct at false leave wheelAngle alone, so the 300 set below
    // holds for the whole half second.
    cv::GameObject& switchedOff = engine.world().createObject("steering from the keyboard");
    switchedOff.setActive(false);
    car.checkForActive = &switchedOff;
    multitouch::direct = false;  // no steering button selected: the angle stays as it is
    steerworking::wheelAngle = 300;
    const float yaw = car.transform().eulerAngles().y;
    seconds(0.5f);
    // 90 degrees per second for 0.5 s is 45. deltaAngle takes the shortest way round, so a yaw
    // that passes 360 still compares correctly.
    EXPECT_NEAR(cv::deltaAngle(yaw, car.transform().eulerAngles().y), 45, 1.5f);
    ASSERT_FALSE(car.wheels.empty());
    // The expected -20 is worked out from a maxSteerAngle of 30, so another value in the template
    // would make the next check meaningless.
    ASSERT_EQ(car.maxSteerAngle, 30);
    EXPECT_NEAR(car.wheels[0].col->steerAngle(), -20, 1e-4f);  // 30 degrees × -100/150: the clamp holds the wheels
}

TEST_F(LevelTest, TheTKeyCyclesTheDrivenWheelsBackToTheStart) {
    openLevel("LEVEL1");
    frames(2);
    const JWheelType first = truck()->wheelDrive;
    play(
        "at 0 key down t\nat 0.05 key up t\nat 0.1 key down t\nat 0.15 key up t\nat 0.2 key down t\nat 0.25 key up "
        "t\n");
    // Four frames at 60 a second cover about 0.07 s, the first press only; twenty more run past
    // 0.25 s, and the third press brings back the first setting.
    frames(4);
    EXPECT_EQ(truck()->wheelDrive, JWheelType::All);
    frames(20);
    EXPECT_EQ(truck()->wheelDrive, first);
}

}  // namespace
