/*
 * Looks the audio source up at each click; a missing object and a missing source end in the same
 * warning.
 */
#include "controls/SounsScript.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

void SounsScript::playClick() {
    cv::AudioSource* source = Sound_Button ? Sound_Button->getComponent<cv::AudioSource>() : nullptr;
    if (!source) {
        cv::Log::warning("SounsScript: playClick: Sound_Button has no audio source");
        return;
    }
    source->play();
}
