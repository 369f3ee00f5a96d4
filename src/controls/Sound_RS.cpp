#include "controls/Sound_RS.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"

void Sound_RS::onStart() {
    // The button starts as "on", so the sound is on too, even after a scene left it muted.
    Sound = true;
    cv::AudioSource::setListenerVolume(1);
}

void Sound_RS::onUpdate() {
    const cv::Input& input = engine().input();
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
