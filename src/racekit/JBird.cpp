/*
 * Draws from one generator shared by all birds, first to decide whether to play, then to pick the
 * clip.
 */
#include "racekit/JBird.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"

std::minstd_rand& JBird::random() {
    static std::minstd_rand generator(static_cast<unsigned>(cv::Random::range(1, 2147483647)));
    return generator;
}

void JBird::onFixedUpdate() {
    cv::AudioSource* source = gameObject().getComponent<cv::AudioSource>();
    if (!source || source->isPlaying() || sounds.empty()) return;
    // Both ends are included, so only 998 and 999 out of a thousand values get past this line.
    if (std::uniform_int_distribution<int>(0, 999)(random()) < 998) return;
    const std::string& clip = sounds[std::uniform_int_distribution<size_t>(0, sounds.size() - 1)(random())];
    if (clip.empty()) return;  // not a sound that can play
    source->clip = clip;
    source->loop = false;
    source->play();
}
