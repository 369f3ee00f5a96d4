/*
 * Keeps the sound state of scene objects and passes each change to one shared backend, which is
 * silent until setBackend installs another. Sources store their own values first and then hand
 * themselves over, so the backend reads the state from the source.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace cv {
namespace {
// Built on first use, so a source can reach a backend at any time and the slot is never null.
std::unique_ptr<AudioBackend>& backendSlot() {
    static std::unique_ptr<AudioBackend> slot = std::make_unique<AudioBackend>();
    return slot;
}
float g_listenerVolume = 1;

// Needed before std::clamp, which passes NaN through unchanged.
bool finiteOrLogged(float v, const char* what) {
    if (std::isfinite(v)) return true;
    Log::error(std::string("refused a non-finite sound ") + what);
    return false;
}
}  // namespace

// With no device to end a clip, even a non-looping one counts as playing until stop or
// setPlaybackEnded.
bool AudioBackend::isPlaying(const AudioSource& source) const { return source.playRequested(); }

AudioBackend& AudioSource::backend() { return *backendSlot(); }

void AudioSource::setBackend(std::unique_ptr<AudioBackend> b) {
    backendSlot() = b ? std::move(b) : std::make_unique<AudioBackend>();
    // A new backend knows nothing of earlier calls, so the stored volume is applied again.
    backendSlot()->setListenerVolume(g_listenerVolume);
}

float AudioSource::listenerVolume() { return g_listenerVolume; }

void AudioSource::setListenerVolume(float v) {
    if (!finiteOrLogged(v, "volume")) return;
    g_listenerVolume = std::clamp(v, 0.0f, 1.0f);
    backend().setListenerVolume(g_listenerVolume);
}

void AudioSource::onCreate() {
    if (playOnAwake) play();
}

void AudioSource::onDestroy() {
    playing_ = false;
    backend().remove(*this);
}

void AudioSource::play() {
    playing_ = true;
    backend().play(*this);
}

void AudioSource::stop() {
    playing_ = false;
    backend().stop(*this);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    backend().playOneShot(*this, clipName, volumeScale);
}

bool AudioSource::isPlaying() const { return backend().isPlaying(*this); }

void AudioSource::setVolume(float v) {
    if (!finiteOrLogged(v, "volume")) return;
    volume = std::clamp(v, 0.0f, 1.0f);
    backend().update(*this);
}

void AudioSource::setPitch(float p) {
    if (!finiteOrLogged(p, "pitch")) return;
    pitch = p;
    backend().update(*this);
}

void AudioSource::setLoop(bool on) {
    loop = on;
    backend().update(*this);
}

}  // namespace cv
