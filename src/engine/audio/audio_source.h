#pragma once
// Sound sources on scene objects and the listener's master volume. The state lives
// here, so headless runs (with the silent backend) read the same values a real
// device would play; a backend turns the state into sound.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

class AudioSource;

// What plays the sources: OpenAL on a desktop, nothing in headless runs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(AudioSource&) {}
    virtual void stop(AudioSource&) {}
    virtual void playOneShot(AudioSource&, const std::string& /*clip*/, float /*volumeScale*/) {}
    virtual void update(AudioSource&) {}  // pitch, volume, loop or position changed
    virtual void remove(AudioSource&) {}
    virtual bool isPlaying(const AudioSource& source) const;
    virtual void setListenerVolume(float) {}
};

class AudioSource : public Behaviour {
public:
    std::string clip;  // sound resource name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    float minDistance = 1;
    bool spatial =
        true;  // false: a sound of the screen (clicks, music, jingles), heard the same wherever the listener is

    static void describe(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("minDistance", &AudioSource::minDistance)
            .field("spatial", &AudioSource::spatial);
    }

    void play();
    void stop();
    void playOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;
    void setVolume(float v);
    void setPitch(float p);
    void setLoop(bool on);

    // Set by play and stop; the backend may end a non-looping clip earlier.
    bool playRequested() const { return playing_; }
    void setPlaybackEnded() { playing_ = false; }

    void onCreate() override;
    void onDestroy() override;

    // The backend all sources use; the silent one until a device is opened.
    static AudioBackend& backend();
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The listener's master volume, 0..1.
    static float listenerVolume();
    static void setListenerVolume(float volume);

    void* backendData = nullptr;  // the backend's handle for this source

private:
    bool playing_ = false;
};

}  // namespace cv
