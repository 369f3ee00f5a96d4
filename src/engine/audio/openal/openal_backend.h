#pragma once
// Plays the sources through OpenAL Soft. Each source that has played owns an OpenAL
// source; one-shots share a small pool of voices. Clips load on first use. A clip that is
// still playing when its source goes (a button's click as its scene closes) rings out.
#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
#include "engine/audio/openal/soft_extensions.h"
#endif
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"

namespace cv {

class OpenAlBackend : public AudioBackend {
public:
    // Null with the reason in error when no sound device opens.
    [[nodiscard]] static std::unique_ptr<OpenAlBackend> open(std::string& error);
    // Mixes into memory instead of a sound card (OpenAL Soft's loopback device), stereo floats
    // at sampleRate, with the same limiter and settings as open; render() fetches the mix.
    [[nodiscard]] static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate, std::string& error);
    // The next frames of a loopback mix, two samples (left, right) per frame.
    void render(float* stereo, int frames);
    ~OpenAlBackend() override;

    void play(AudioSource& source) override;
    void stop(AudioSource& source) override;
    void playOneShot(AudioSource& source, const std::string& clip, float volumeScale) override;
    void update(AudioSource& source) override;
    void remove(AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;
    void setListenerVolume(float volume) override;

    // Once a frame: the listener follows the main camera, sources follow their objects,
    // and clips that have ended are marked so.
    void tick();
    // Sources that hold a voice of their own (one-shots not counted).
    size_t voicesInUse() const { return sources_.size(); }

private:
    OpenAlBackend() = default;
    // Makes the context on the opened device_ with these attribute pairs and the limiter.
    [[nodiscard]] bool start(std::vector<ALCint> attributes, std::string& error);
    ALuint buffer(const std::string& clip);
    ALuint voiceOf(AudioSource& source);  // 0: no voice is left
    void apply(const AudioSource& source, ALuint voice) const;
    void place(const AudioSource& source, ALuint voice) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<std::string, ALuint> buffers_;  // 0: the clip is missing (logged once)
    std::vector<AudioSource*> sources_;      // those with a voice (backendData)
    std::vector<ALuint> oneShots_;
    std::vector<ALuint> ringing_;  // voices of removed sources, deleted once they end
    size_t nextOneShot_ = 0;
    bool voicesRanOut_ = false;                       // logged once
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;  // loopback devices only
};

// Keeps the OpenAL backend ticking; goes back to silence when the engine ends.
class SoundSystem : public EngineSystem {
public:
    explicit SoundSystem(OpenAlBackend& backend) : backend_(backend) {}
    ~SoundSystem() override { AudioSource::setBackend(nullptr); }
    void endFrame() override { backend_.tick(); }

private:
    OpenAlBackend& backend_;
};

// Plays the engine's sound through the first sound device; silent (with a log line)
// when none opens.
void openSound(Engine& engine);

}  // namespace cv
