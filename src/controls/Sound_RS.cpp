#include "controls/Sound_RS.h"

#include "base/focus.h"
#include "controls/multitouch.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"

namespace {

constexpr const char* kStoredKey = "SoundOn";

void listenerFollows(bool on) { cv::AudioSource::setListenerVolume(on ? 1.0f : 0.0f); }

}  // namespace

bool Sound_RS::rememberedSound() { return cv::PrefStore::current().getInt(kStoredKey, 1) != 0; }

void Sound_RS::recallSound() {
    Sound = rememberedSound();
    listenerFollows(Sound);
}

void Sound_RS::onStart() {
    // The button shows the remembered choice, and the sound follows it, even after a scene
    // left the listener silent.
    recallSound();
    if (Sound_Btn) Sound_Btn->texture = Sound ? Sound_On_Texture : Sound_Off_Texture;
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
        listenerFollows(Sound);
        cv::PrefStore::current().setInt(kStoredKey, Sound ? 1 : 0);
    }
    Is_SoundBtn = false;
}
