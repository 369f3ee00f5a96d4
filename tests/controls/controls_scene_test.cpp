// The driving controls in a small scene, worked by scripted touches and the pointer.
#include "app/scenario.h"
#include "controls/Sound_RS.h"
#include "controls/changetexture.h"
#include "controls/steering.h"
#include "controls/multitouch.h"
#include "controls/swipe1.h"
#include "game_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/texture.h"

namespace {

// Pedals at the bottom right, steering buttons at the bottom left, a sound button and the
// gear lever, on a 1280 x 800 screen. The steering buttons' pixel offsets put them at
// x 128, 256 and 384.
const char* kScene = R"(
objects:
  - name: PlayAreaGUI
    components:
      - {type: multitouch, GDrivee: GDrivee, Gbrake: Gbrake, Left: Left, Right: Right, Direct: Direct,
         AccelDown: accelDown, AccelUp: accelUp, BreakDown: brakeDown, BreakUp: brakeUp}
      - {type: Sound_RS, Sound_Btn: sound, Sound_On_Texture: soundOn, Sound_Off_Texture: soundOff}
      - {type: changetexture, gear: knob, gearset: slot}
  - name: NewPlayareabtns
    children:
      - {name: GDrivee, position: [0.9, 0.05, 1], scale: [0, 0, 1], components: [{type: GuiTexture, pixelInset: [0, 0, 1, 1]}]}
      - {name: Gbrake, position: [0.78, 0.05, 1], scale: [0, 0, 1], components: [{type: GuiTexture, pixelInset: [0, 0, 1, 1]}]}
      - {name: Left, position: [0.8, 0.05, 1], scale: [0, 0, 1], components: [{type: GuiTexture, pixelInset: [0, 0, 1, 1]}]}
      - {name: Right, position: [0.8, 0.05, 1], scale: [0, 0, 1], components: [{type: GuiTexture, pixelInset: [0, 0, 1, 1]}]}
      - {name: Direct, position: [0.8, 0.05, 1], scale: [0, 0, 1], components: [{type: GuiTexture, pixelInset: [0, 0, 1, 1]}]}
  - {name: sound, position: [0.5, 0.9, 1], scale: [0, 0, 1], components: [{type: GuiTexture, pixelInset: [0, 0, 64, 64]}]}
  - {name: slot, position: [0.6, 0.2, 1], scale: [0, 0, 1], components: [{type: GuiTexture}]}
  - {name: knob, position: [0.6, 0.2, 2], scale: [0, 0, 1]}
)";

class ControlsTest : public GameTest {
protected:
    // The textures are registered before the scene loads, because its components refer to them by
    // name; Up and Down are the two pictures the tests expect on the lever's knob. The one frame
    // at the end gives the components their first run, so every test starts from rectangles
    // already laid out.
    ControlsTest() {
        for (const char* name : {"accelDown", "accelUp", "brakeDown", "brakeUp", "soundOn", "soundOff", "Up", "Down"})
            cv::Textures::solid(name, 1, 1, {1, 1, 1, 1});
        addEngineSystems(engine, true);
        loadScene("controls", kScene);
        frames(1);
    }
    // The name must exist and carry a GuiTexture, since nothing is checked before the dereference.
    // The knob has none in kScene, yet tests read it here, so it has to have been given one by the
    // time the constructor is done.
    cv::GuiTexture& element(const char* name) { return *engine.world().find(name)->getComponent<cv::GuiTexture>(); }
    // The centre of an element's screen rectangle, as "X Y".
    std::string at(const char* name) {
        // Measured when called, so a script built after a resize aims at the element's new place.
        const cv::vec2 c = element(name).screenRect().centre();
        return std::to_string(c.x) + " " + std::to_string(c.y);
    }
};

TEST_F(ControlsTest, PedalAndSteeringRectanglesFollowTheScreen) {
    // The width is an integer division, 1280 / 14 = 91, while the height keeps its fraction, 800 /
    // 4.5 = 177.78. Both replace the 1 x 1 inset written in the scene.
    EXPECT_EQ(element("GDrivee").pixelInset, cv::vec4(0, 0, 1280 / 14, 800 / 4.5f));
    EXPECT_EQ(element("Gbrake").pixelInset, cv::vec4(0, 0, 128, 100));
    // All three steering buttons sit at 0.8 x 1280 = 1024, and their offsets move them left: -0.7
    // x 1280 = -896 puts Left at 128, and Direct's -0.6 x 1280 = -768 puts it at 256.
    EXPECT_EQ(element("Left").screenRect().left, 128);
    EXPECT_EQ(element("Right").screenRect().left, 384);
    EXPECT_EQ(element("Direct").pixelInset, cv::vec4(-1280 * 0.6f, 150, 128, 80));
    EXPECT_TRUE(multitouch::direct);
    EXPECT_FALSE(multitouch::left || multitouch::right || multitouch::accelG);
}

TEST_F(ControlsTest, OneTouchLatchesTheAcceleratorUntilTheBrake) {
    // The finger has id 3, so the pedal must not depend on the touch being number 0.
    play("at 0 touch 3 begin " + at("GDrivee") + "\nat 0.1 touch 3 end " + at("GDrivee") + "\n");
    frames(2);
    EXPECT_TRUE(multitouch::accelG);
    EXPECT_EQ(element("GDrivee").texture, cv::Textures::find("accelDown"));
    // The touch ends at 0.1 s, about six frames in, so after these 60 frames no finger has been on
    // the pedal for most of a second.
    frames(60);
    EXPECT_TRUE(multitouch::accelG);
    play("at 0 tap " + at("Gbrake") + "\n");
    // One frame is enough to see the tap's press but not yet its release, so the brake is still on
    // here.
    frames(1);
    EXPECT_FALSE(multitouch::accelG);
    EXPECT_TRUE(multitouch::deAccelG);
    EXPECT_EQ(element("Gbrake").texture, cv::Textures::find("brakeDown"));
    frames(1);  // released: the brake is on only while touched, both pictures go up
    EXPECT_FALSE(multitouch::deAccelG);
    EXPECT_EQ(element("Gbrake").texture, cv::Textures::find("brakeUp"));
    EXPECT_EQ(element("GDrivee").texture, cv::Textures::find("accelUp"));
}

TEST_F(ControlsTest, SteeringButtonsSelectOneStateThatLasts) {
    play("at 0 tap " + at("Left") + "\n");
    // Half a second is far longer than the tap, so what is checked is the latched state and not a
    // finger still on the button.
    frames(30);
    EXPECT_TRUE(multitouch::left);
    EXPECT_FALSE(multitouch::direct || multitouch::right);
    play("at 0 tap " + at("Direct") + "\n");
    frames(1);
    EXPECT_TRUE(multitouch::direct);
    EXPECT_FALSE(multitouch::left);
}

TEST_F(ControlsTest, TouchesDoNothingWhileTheControlsAreHidden) {
    // Hiding the parent takes the buttons out of play, but they can still be found, so the taps
    // below land exactly where they would be drawn.
    engine.world().find("NewPlayareabtns")->setActive(false);
    play("at 0 tap " + at("GDrivee") + "\nat 0.1 tap " + at("Right") + "\n");
    frames(10);
    EXPECT_FALSE(multitouch::accelG || multitouch::right);
}

TEST_F(ControlsTest, ArrowKeysWorkThePedalsOnADesktop) {
    // Both keys stay down, and both signals are on together. A tap on the brake alone would have
    // cleared the accelerator, as the latch test shows.
    play("at 0 key down UpArrow\nat 0 key down DownArrow\n");
    frames(1);
    EXPECT_TRUE(multitouch::accelG);
    EXPECT_TRUE(multitouch::deAccelG);
}

TEST_F(ControlsTest, TheSoundButtonTogglesOnlyForAPressThatBeginsAndEndsOnIt) {
    EXPECT_TRUE(Sound_RS::Sound);
    // The listener volume is shared by all sources and outlives a scene, so it is set to a known
    // value before it is compared.
    cv::AudioSource::setListenerVolume(1);
    // The press begins at (10, 10), off the button, and only the release is on it, so neither the
    // flag nor the volume may change.
    play("at 0 press 10 10\nat 0.05 move " + at("sound") + "\nat 0.1 release\n");
    frames(10);
    EXPECT_TRUE(Sound_RS::Sound);
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 1);

    play("at 0 tap " + at("sound") + "\n");
    frames(2);
    EXPECT_FALSE(Sound_RS::Sound);
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 0);
    EXPECT_EQ(element("sound").texture, cv::Textures::find("soundOff"));

    play("at 0 press " + at("sound") + "\nat 0.05 move 10 10\nat 0.1 release\n");
    frames(10);  // pressed on it, released elsewhere
    EXPECT_FALSE(Sound_RS::Sound);

    play("at 0 tap " + at("sound") + "\n");
    frames(2);
    EXPECT_TRUE(Sound_RS::Sound);
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 1);
    EXPECT_EQ(element("sound").texture, cv::Textures::find("soundOn"));
}

TEST_F(ControlsTest, DraggingTheLeverDownTwoPixelsSelectsReverseAndUpSelectsForward) {
    const cv::ScreenRect slot = element("slot").screenRect();
    EXPECT_EQ(element("slot").pixelInset, cv::vec4(4.51f, 0, 160, 213));
    EXPECT_EQ(element("knob").texture, cv::Textures::find("Up"));
    // A point 20 px in and 100 px up in the 160 x 213 slot, so drags of one or two pixels either
    // way stay inside it.
    const float x = slot.left + 20, y = slot.bottom + 100;
    // Begin, move and end are 0.02 s apart so that they reach the lever in separate frames; the
    // four frames run, about 0.067 s, outlast the end at 0.04 s.
    auto drag = [&](float fromY, float toY) {
        play("at 0 touch 1 begin " + std::to_string(x) + " " + std::to_string(fromY) + "\nat 0.02 touch 1 move " +
             std::to_string(x) + " " + std::to_string(toY) + "\nat 0.04 touch 1 end " + std::to_string(x) + " " +
             std::to_string(toY) + "\n");
        frames(4);
    };
    // One pixel is below the lever's threshold, so it stays forward, where swipegear is false.
    drag(y, y - 1);
    EXPECT_FALSE(changetexture::swipegear);
    drag(y, y - 2);
    EXPECT_TRUE(changetexture::swipegear);
    EXPECT_EQ(element("knob").texture, cv::Textures::find("Down"));
    // The knob drops by an eighth of the slot's height: 213 x -0.125 = -26.625.
    EXPECT_FLOAT_EQ(element("knob").pixelInset.y, 213 * -0.125f);
    EXPECT_TRUE(cv::Log::contains("change gear...."));
    drag(y, y + 2);
    EXPECT_FALSE(changetexture::swipegear);
    EXPECT_EQ(element("knob").texture, cv::Textures::find("Up"));
    // Moving the lever between forward and reverse leaves park alone.
    EXPECT_FALSE(changetexture::park);
}

TEST_F(ControlsTest, PageDownAndPageUpMoveTheLeverAsADragDoes) {
    // Kept from before the first key so that the whole rectangle, and not just its y, can be shown
    // to come back after PageUp.
    const cv::vec4 up = element("knob").pixelInset;
    play("at 0 key down PageDown\nat 0.02 key up PageDown\n");
    frames(3);
    EXPECT_TRUE(changetexture::swipegear);
    EXPECT_EQ(element("knob").texture, cv::Textures::find("Down"));
    EXPECT_FLOAT_EQ(element("knob").pixelInset.y, 213 * -0.125f);
    play("at 0 key down PageUp\nat 0.02 key up PageUp\n");
    frames(3);
    EXPECT_FALSE(changetexture::swipegear);
    EXPECT_EQ(element("knob").texture, cv::Textures::find("Up"));
    EXPECT_EQ(element("knob").pixelInset, up);
}

TEST_F(ControlsTest, ADraggedSteeringWheelPictureTurnsAndIsLeftAtATenthOfADegree) {
    // Centred at (300, 200) in GUI space, which is (300, 600) in screen pixels.
    cv::GameObject& wheel = engine.world().createObject("wheel");
    wheel.transform().setLocalPosition({300, 200, 0});
    steering& picture = wheel.addComponent<steering>();
    picture.texture = cv::Textures::find("Up");
    frames(1);
    // The 128 x 128 picture is centred on the object: 300 - 64 = 236 and 200 - 64 = 136.
    EXPECT_EQ(picture.rect, cv::vec4(236, 136, 128, 128));
    // From the right edge to the top: a quarter turn anticlockwise on the screen, -90 degrees.
    play("at 0 press 350 600\nat 0.05 move 300 650\nat 0.1 release\n");
    // Five frames are about 0.083 s: past the move at 0.05 s but before the release at 0.1 s, so
    // the wheel is still being turned.
    frames(5);
    EXPECT_TRUE(picture.rotating);
    EXPECT_NEAR(steering::angle, -90, 0.01f);
    // Nine frames in all, 0.15 s, take it past the release, where the angle is put at 0.1 and not
    // at 0.
    frames(4);
    EXPECT_FALSE(picture.rotating);
    EXPECT_FLOAT_EQ(steering::angle, 0.1f);
}

// Sets the two ends of a swipe by hand and applies it directly, so the gate's rules are tested
// without pointer timing. Points are in pixels with y growing upwards, so a smaller second y is a
// swipe down.
class SwipeTest : public GameTest {
protected:
    SwipeTest() {
        addEngineSystems(engine, true);
        loadScene("gate", R"(
objects:
  - {name: gate, components: [{type: swipe1, gear: knob, gearset: slot}]}
  - {name: slot, position: [0.5, 0.5, 1], scale: [0, 0, 1], components: [{type: GuiTexture}]}
  - {name: knob, position: [0.5, 0.5, 2], scale: [0, 0, 1], components: [{type: GuiTexture}]}
)");
        // swipegear and park are static and would carry over from an earlier test; the gate's
        // first frame puts them back to true and false.
        frames(1);
        gate = engine.world().find("gate")->getComponent<swipe1>();
    }
    void swipe(cv::vec2 from, cv::vec2 to) {
        gate->pos1 = from;
        gate->pos2 = to;
        gate->applySwipe();
    }
    swipe1* gate = nullptr;
};

TEST_F(SwipeTest, ParkRefusesUpAndDownUntilASwipeLeft) {
    EXPECT_TRUE(swipe1::swipegear);
    swipe({500, 300}, {600, 300});
    EXPECT_TRUE(swipe1::park);
    EXPECT_TRUE(gate->isright);
    // Cleared by hand because a down swipe sets it: if park failed to refuse the next swipe, the
    // flag would turn true.
    swipe1::swipegear = false;
    swipe({500, 300}, {500, 200});  // down: refused in park
    EXPECT_FALSE(swipe1::swipegear);
    // The swipe left takes the gate out of park, after which the same down swipe that was refused
    // is accepted.
    swipe({600, 300}, {500, 300});
    EXPECT_FALSE(swipe1::park);
    swipe({500, 300}, {500, 200});
    EXPECT_TRUE(swipe1::swipegear);
    EXPECT_TRUE(gate->isdown);
}

TEST_F(SwipeTest, UpRefusesLeftAndRightUntilASwipeDown) {
    // Up clears swipegear, and while it is clear the swipe right below cannot park. The down swipe
    // sets it again, and then the same swipe right parks.
    swipe({500, 300}, {500, 400});
    EXPECT_FALSE(swipe1::swipegear);
    EXPECT_TRUE(gate->isup);
    swipe({500, 300}, {600, 300});
    EXPECT_FALSE(swipe1::park);
    swipe({500, 300}, {500, 200});
    swipe({500, 300}, {600, 300});
    EXPECT_TRUE(swipe1::park);
}

TEST_F(SwipeTest, ADiagonalSwipeParksAndThenRefusesTheDownRule) {
    swipe1::swipegear = false;
    // 100 px right and 100 px down satisfy both directions. The right rule comes first and parks,
    // so the down rule then finds the gate in park and is refused, leaving swipegear false.
    swipe({500, 300}, {600, 200});
    EXPECT_TRUE(swipe1::park);
    EXPECT_FALSE(swipe1::swipegear);
    EXPECT_FALSE(gate->isdown);
}

TEST_F(SwipeTest, EightyPixelsIsNotASwipe) {
    // Exactly 80 px is still too short, while the 100 px used in the other tests counts. The log
    // line shows that the park state is reported even when no swipe is made.
    swipe({500, 300}, {580, 300});
    EXPECT_FALSE(swipe1::park);
    EXPECT_TRUE(cv::Log::contains("parkFalse"));
}

TEST_F(GameTest, AGateWithoutItsKnobStillResetsItsFlagsAndFollowsSwipes) {
    // Both flags start opposite to their reset values, so the checks after the first frame can
    // only pass if the gate really reset them.
    swipe1::swipegear = false;
    swipe1::park = true;
    loadScene("gate", "objects:\n  - {name: gate, components: [{type: swipe1}]}\n");
    frames(1);
    EXPECT_TRUE(swipe1::swipegear);
    EXPECT_FALSE(swipe1::park);
    EXPECT_TRUE(cv::Log::contains("gearset"));  // named as missing
    swipe1& gate = *engine.world().find("gate")->getComponent<swipe1>();
    gate.pos1 = {500, 300};
    gate.pos2 = {600, 300};
    // Emptied so that the messages looked for below must come from the next frame. That frame also
    // applies the swipe by itself, with no call to applySwipe().
    cv::Log::clear();
    frames(1);
    EXPECT_TRUE(swipe1::park);
    EXPECT_TRUE(cv::Log::contains("right"));
    EXPECT_TRUE(cv::Log::contains("parkTrue"));
}

}  // namespace

// The fixture lives in the unnamed namespace closed above, but its name is still visible in the
// rest of this source file.
TEST_F(ControlsTest, SteeringKeysHoldTheButtonsAndLettingGoOfBothStraightens) {
    struct Case {
        const char* key;
        bool left;
    };
    for (const Case& c : {Case{"LeftArrow", true}, Case{"a", true}, Case{"RightArrow", false}, Case{"d", false}}) {
        play(std::string("at 0 key down ") + c.key + "\n");
        frames(30);
        EXPECT_EQ(multitouch::left, c.left) << c.key;
        EXPECT_EQ(multitouch::right, !c.left) << c.key;
        EXPECT_FALSE(multitouch::direct) << c.key;
        play(std::string("at 0 key up ") + c.key + "\n");
        // A single frame after the key goes up is enough to straighten, unlike a tapped button,
        // whose choice lasts.
        frames(1);
        EXPECT_TRUE(multitouch::direct) << c.key << " let go";
        EXPECT_FALSE(multitouch::left || multitouch::right) << c.key;
    }
    // A finger's choice stays as the Part has it: no key was held, so nothing straightens it.
    play("at 0 tap " + at("Left") + "\n");
    frames(30);
    EXPECT_TRUE(multitouch::left);
    // Holding one key and then the other: the later hold wins while both are down, and the
    // wheel straightens only when both are up.
    play("at 0 key down LeftArrow\nat 0.1 key down RightArrow\nat 0.2 key up LeftArrow\nat 0.3 key up RightArrow\n");
    // Nine frames are 0.15 s: LeftArrow has been down from the start and RightArrow since 0.1 s,
    // so both are held.
    frames(9);
    EXPECT_TRUE(multitouch::right);
    // Now 0.25 s: LeftArrow went up at 0.2 s, and RightArrow alone keeps steering right.
    frames(6);
    EXPECT_TRUE(multitouch::right);
    // Now 0.35 s: RightArrow went up at 0.3 s, so no key is held any more.
    frames(6);
    EXPECT_TRUE(multitouch::direct);
}

TEST_F(ControlsTest, DownIsAFingerOnTheBrakeButUpHeldWithItKeepsTheAccelerator) {
    // Down and up share the same time, yet the press is not lost: it gets a frame of its own and
    // the release takes effect in the next.
    play("at 0 key down UpArrow\nat 0 key up UpArrow\n");
    frames(10);
    EXPECT_TRUE(multitouch::accelG) << "the accelerator latches, as a touch does";
    play("at 0 key down DownArrow\nat 0 key up DownArrow\n");
    frames(1);
    EXPECT_FALSE(multitouch::accelG);
    EXPECT_TRUE(multitouch::deAccelG);
    EXPECT_EQ(element("Gbrake").texture, cv::Textures::find("brakeDown"));
    // The release arrives in this frame and the brake goes off, since it does not latch as the
    // accelerator does.
    frames(1);
    EXPECT_FALSE(multitouch::deAccelG);
    // While the controls are hidden the keys still work the pedals' signals (the Part's
    // keyboard rule), but hold no button.
    engine.world().find("NewPlayareabtns")->setActive(false);
    play("at 0 key down RightArrow\nat 0 key down DownArrow\n");
    frames(2);
    EXPECT_TRUE(multitouch::deAccelG);
    EXPECT_FALSE(multitouch::right);
}

TEST_F(ControlsTest, MPressesTheSoundButton) {
    // Each press flips the flag, so the expected values below hold only when the sound starts
    // switched on; otherwise the test stops here.
    ASSERT_TRUE(Sound_RS::Sound);
    play("at 0 key down m\nat 0 key up m\n");
    frames(3);
    EXPECT_FALSE(Sound_RS::Sound);
    EXPECT_EQ(cv::AudioSource::listenerVolume(), 0);
    play("at 0 key down m\nat 0 key up m\n");
    frames(3);
    EXPECT_TRUE(Sound_RS::Sound);
}

TEST_F(ControlsTest, AfterAResizeThePedalsButtonsAndLeverAreLaidOutForTheNewScreen) {
    // With the lever already down, a new layout that put it back to its starting place would show
    // up in the knob checks below.
    play("at 0 key down PageDown\nat 0 key up PageDown\n");  // the lever down first
    frames(2);
    ASSERT_TRUE(changetexture::swipegear);
    // Smaller, larger, portrait, and finally the fixture's own 1280 x 800 again, so the layout
    // must also find its way back.
    const cv::ScreenSize sizes[] = {{800, 600}, {1920, 1080}, {600, 800}, {1280, 800}};
    for (const cv::ScreenSize& size : sizes) {
        engine.resizeScreen(size);
        frames(1);
        const auto W = static_cast<float>(size.width), H = static_cast<float>(size.height);
        const std::string label = std::to_string(size.width) + " x " + std::to_string(size.height);
        // The width is divided as an integer before the cast: 800 / 14 gives 57, not 57.14. The
        // height is divided as a float: 600 / 4.5 = 133.33.
        EXPECT_EQ(element("GDrivee").pixelInset, cv::vec4(0, 0, static_cast<float>(size.width / 14), H / 4.5f))
            << label;
        // At 800 x 600 this is an offset of -560 and a size of 80 x 60; from 0.8 x 800 = 640 the
        // button starts at x 80.
        EXPECT_EQ(element("Left").pixelInset,
                  cv::vec4(-W * 0.7f, 0, static_cast<float>(size.width / 10), static_cast<float>(size.height / 10)))
            << label;
        // The lever stays down, its knob where a down lever's knob belongs at this size.
        const cv::vec4 slot = element("slot").pixelInset, knob = element("knob").pixelInset;
        // In a pixel inset z is the width and w the height, so the knob's place is checked against
        // the slot's current size and not against fixed pixels.
        EXPECT_FLOAT_EQ(knob.y, slot.w * -0.125f) << label;
        EXPECT_FLOAT_EQ(knob.x, slot.z / 2.3f) << label;
        EXPECT_TRUE(changetexture::swipegear) << label;
        // What is drawn is what is hit: a tap at the right button's centre steers right.
        play("at 0 tap " + at("Right") + "\n");
        frames(2);
        EXPECT_TRUE(multitouch::right) << label;
        // Back to straight ahead, because the right choice latches and would otherwise make the
        // next size's check pass without its tap hitting anything.
        play("at 0 tap " + at("Direct") + "\n");
        frames(2);
    }
}
