#include "controls/Sound_RS.h"

#include "base/focus.h"
#include "controls/multitouch.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"

void Sound_RS::onStart() {
    // The button starts as "on", so the sound is on too, even after a scene left it muted.
    Sound = true;
    cv::AudioSource::setListenerVolume(1);
}

void Sound_RS::onUpdate() {
    const cv::Input& input = engine().input();
    // M presses the button as a quick tap on it would; away from the driving controls (whose
    // arrows drive) it also takes the focus.
    if (input.keyDown("m")) tapCentreOf(Sound_Btn);
    if (!multitouch::controls) offerFocus(Sound_Btn);
    const bool onButton = Sound_Btn && Sound_Btn->hitTest(input.pointerPosition());
    if (input.pointerDown() && onButton) Is_SoundBtn = true;
    if (!input.pointerUp()) return;
    if (onButton && Is_SoundBtn) {
        Sound = !Sound;
        Sound_Btn->texture = Sound ? Sound_On_Texture : Sound_Off_Texture;
        cv::AudioSource::setListenerVolume(Sound ? 1.0f : 0.0f);
    }
    Is_SoundBtn = false;
}
