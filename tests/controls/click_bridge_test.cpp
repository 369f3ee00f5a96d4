// The screens' click (base/button_click) plays the scene's click-sound holder, which the
// controls room hands to the bridge when it registers.
#include "base/button_click.h"
#include "controls/SounsScript.h"
#include "game_fixture.h"
#include "engine/audio/audio_source.h"

namespace {

using ClickBridgeTest = GameTest;

TEST_F(ClickBridgeTest, ButtonClickPlaysTheHoldersSound) {
    cv::GameObject& clickObject = engine.world().createObject("ClickSound");
    cv::AudioSource& click = clickObject.addComponent<cv::AudioSource>();
    SounsScript& holder = engine.world().createObject("SoundHolder").addComponent<SounsScript>();
    holder.Sound_Button = &clickObject;
    SounsScript::myscript = &holder;
    playButtonClick("menu");
    EXPECT_TRUE(click.playRequested());

    SounsScript::myscript = nullptr;
    playButtonClick("menu");
    EXPECT_TRUE(cv::Log::contains("menu: no click sound"));
}

}  // namespace
