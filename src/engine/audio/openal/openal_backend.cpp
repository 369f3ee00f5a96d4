/*
 * Turns the state of sources into sound through OpenAL, giving a source a voice at its first play
 * and letting one-shots take turns in a fixed pool. play and playOneShot get the clip from buffer,
 * then set up the voice with apply and place before starting it. tick, run by SoundSystem at the
 * end of a frame, moves the listener and the voices, marks ended clips and deletes voices that
 * remove left ringing. sources_ must list exactly the sources whose backendData is set.
 */
#include "engine/audio/openal/openal_backend.h"

#ifndef __EMSCRIPTEN__  // the browser has no ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"

namespace cv {
namespace {

constexpr int kOneShotVoices = 12;

// The pointer is never followed; it carries the number itself. Voice 7 is stored as address 7, and
// null reads as 0, which stands for no voice.
ALuint idOf(const AudioSource& source) { return static_cast<ALuint>(reinterpret_cast<uintptr_t>(source.backendData)); }

// state starts as stopped, so a query that fails counts as not playing.
bool playingVoice(ALuint voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// OpenAL's space is right-handed; ours looks along +z with +x to the right, a mirror image.
vec3 toAl(const vec3& v) { return {v.x, v.y, -v.z}; }

// A point at (1, 2, 3) in the scene is handed to OpenAL as (1, 2, -3).
void placeVoice(ALuint voice, const vec3& p) {
    const vec3 a = toAl(p);
    alSource3f(voice, AL_POSITION, a.x, a.y, a.z);
}

#ifndef __EMSCRIPTEN__
// ALSA writes its own complaints (no card, no default device) to the terminal while OpenAL
// looks for a device; they go to the game's log instead.
void alsaToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Cuts a longer message to 511 characters and the closing zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::info(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
              (function ? function : "") + "): " + text);
}
#endif

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& error) {
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend);
#ifndef __EMSCRIPTEN__
    // Set before the device is opened, since the search for one is what sets off the messages.
    snd_lib_error_set_handler(alsaToLog);
#endif
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // OpenAL's own lines say the same; a player's setting wins
    b->device_ = alcOpenDevice(nullptr);
    if (!b->device_) {
        error = "no sound device";
        return nullptr;
    }
    // On failure b goes out of scope here, and its destructor closes the device.
    if (!b->start({}, error)) return nullptr;
    const ALCchar* name = alcGetString(b->device_, ALC_DEVICE_SPECIFIER);
    Log::info(std::string("sound device: ") + (name ? name : "default"));
    return b;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    // Extension functions are fetched by name at run time and may come back null, so both are
    // checked before use.
    const auto openDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend);
    b->renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    b->device_ = openDevice ? openDevice(nullptr) : nullptr;
    if (!b->device_ || !b->renderSamples_) {
        error = "the OpenAL loopback device does not open";
        return nullptr;
    }
    if (!b->start({ALC_FREQUENCY, sampleRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                   ALC_FLOAT_SOFT},
                  error))
        return nullptr;
    return b;
}

bool OpenAlBackend::start(std::vector<ALCint> attributes, std::string& error) {
    // The output limiter keeps sounds that pile up from clipping.
    if (alcIsExtensionPresent(device_, "ALC_SOFT_output_limiter"))
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    // OpenAL reads the attributes as key and value pairs up to a closing 0, so this must come
    // after the last pair.
    attributes.push_back(0);
    context_ = alcCreateContext(device_, attributes.data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        error = "the sound device gives no context";
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    oneShots_.resize(kOneShotVoices);
    alGenSources(kOneShotVoices, oneShots_.data());
    return true;
}

void OpenAlBackend::render(float* stereo, int frames) {
    if (renderSamples_) renderSamples_(device_, stereo, frames);
}

// Voices go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The context is released before it is destroyed, and the device closes last. Each step copes with
// a start that failed halfway.
OpenAlBackend::~OpenAlBackend() {
    if (context_) {
        for (AudioSource* s : sources_) {
            const ALuint voice = idOf(*s);
            alDeleteSources(1, &voice);
            // A source may outlive this backend; with the handle cleared, the next backend won't
            // take the old number for one of its own voices.
            s->backendData = nullptr;
        }
        alDeleteSources(static_cast<ALsizei>(oneShots_.size()), oneShots_.data());
        if (!ringing_.empty()) alDeleteSources(static_cast<ALsizei>(ringing_.size()), ringing_.data());
        for (auto& [name, id] : buffers_)
            if (id) alDeleteBuffers(1, &id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

ALuint OpenAlBackend::buffer(const std::string& clipName) {
    if (auto it = buffers_.find(clipName); it != buffers_.end()) return it->second;
    ALuint id = 0;
    if (auto clip = loadClip(clipName)) {
        alGenBuffers(1, &id);
        // The size is in bytes, two per sample: one second at 22050 Hz is 44100 bytes.
        alBufferData(id, AL_FORMAT_MONO16, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * 2),
                     clip->sampleRate);
    }
    // A failed load is stored as 0 too, so a missing clip is not looked for again at every play.
    buffers_[clipName] = id;
    return id;
}

ALuint OpenAlBackend::voiceOf(AudioSource& source) {
    if (!source.backendData) {
        // Once the device has no voice left, the source stays without one and plays nothing.
        alGetError();
        // The error flag was cleared just above, so the check below sees only what this request
        // caused.
        ALuint voice = 0;
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR || voice == 0) {
            if (!voicesRanOut_) Log::info("the sound device has no voice left; further sounds stay silent");
            voicesRanOut_ = true;
            return 0;
        }
        source.backendData = reinterpret_cast<void*>(static_cast<uintptr_t>(voice));
        sources_.push_back(&source);
    }
    return idOf(source);
}

void OpenAlBackend::apply(const AudioSource& source, ALuint voice) const {
    // OpenAL takes no pitch of 0 or below; such a source is simply not heard.
    const bool audible = source.pitch > 0;
    alSourcef(voice, AL_GAIN, audible ? source.volume : 0.0f);
    // A pitch of 12 plays at 8, while -1 plays silently at 1.
    alSourcef(voice, AL_PITCH, audible ? std::min(source.pitch, 8.0f) : 1.0f);
    alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(source.minDistance, 0.01f));
    // A relative voice has its position measured from the listener, which is why place puts such a
    // source at zero.
    alSourcei(voice, AL_SOURCE_RELATIVE, source.spatial ? AL_FALSE : AL_TRUE);
}

void OpenAlBackend::place(const AudioSource& source, ALuint voice) const {
    // A sound of the screen sits on the listener.
    placeVoice(voice, source.spatial ? source.transform().position() : vec3(0.0f));
}

void OpenAlBackend::play(AudioSource& source) {
    const ALuint voice = voiceOf(source);
    if (!voice) return;
    // OpenAL refuses a new buffer on a playing voice, so it is stopped first; a second play
    // therefore restarts the clip.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(source.clip.empty() ? 0 : buffer(source.clip)));
    apply(source, voice);
    place(source, voice);
    alSourcePlay(voice);
}

void OpenAlBackend::stop(AudioSource& source) {
    if (source.backendData) alSourceStop(idOf(source));
}

void OpenAlBackend::playOneShot(AudioSource& source, const std::string& clip, float volumeScale) {
    const ALuint id = buffer(clip);
    if (!id) return;
    const ALuint voice = oneShots_[nextOneShot_];
    // Voices are taken in a circle, 11 being followed by 0, so a thirteenth one-shot cuts off the
    // first if that still sounds.
    nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(id));
    apply(source, voice);
    // Must follow apply, which has just set the source's own gain and looping. A volume of 0.5
    // with a scale of 0.5 gives 0.25, and a looping source still plays its one-shot once.
    alSourcef(voice, AL_GAIN, source.volume * std::max(volumeScale, 0.0f));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    place(source, voice);
    alSourcePlay(voice);
}

// A source that has not played yet has no voice to change; play applies its values later.
void OpenAlBackend::update(AudioSource& source) {
    if (source.backendData) apply(source, idOf(source));
}

void OpenAlBackend::remove(AudioSource& source) {
    if (!source.backendData) return;
    const ALuint voice = idOf(source);
    // A looping voice would never end by itself, so only a non-looping one may ring out; tick
    // deletes it once it stops.
    if (!source.loop && playingVoice(voice))
        ringing_.push_back(voice);
    else
        alDeleteSources(1, &voice);
    source.backendData = nullptr;
    // tick and the destructor follow these pointers, so the source must leave the list before it
    // is destroyed.
    std::erase(sources_, &source);
}

bool OpenAlBackend::isPlaying(const AudioSource& source) const {
    return source.backendData && source.playRequested() && playingVoice(idOf(source));
}

void OpenAlBackend::setListenerVolume(float volume) { alListenerf(AL_GAIN, volume); }

void OpenAlBackend::tick() {
    // The listener stands at the main camera; a scene without one (the menus and result
    // screens) hears from the origin, not from wherever the last scene's camera stood.
    vec3 p{0, 0, 0}, f = toAl({0, 0, 1}), u{0, 1, 0};
    if (const Camera* camera = Camera::main()) {
        const Transform& t = camera->transform();
        p = toAl(t.position());
        f = toAl(t.forward());
        u = toAl(t.up());
    }
    // OpenAL takes the forward and up vectors together, in this order.
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    std::erase_if(ringing_, [](ALuint voice) {
        if (playingVoice(voice)) return false;
        alDeleteSources(1, &voice);
        return true;
    });
    for (AudioSource* s : sources_) {
        const ALuint voice = idOf(*s);
        place(*s, voice);
        // A stopped voice whose source still asks to play has reached the end of its clip.
        // Clearing the request keeps playRequested in step with what is heard.
        if (s->playRequested() && !playingVoice(voice)) s->setPlaybackEnded();
    }
}

void openSound(Engine& engine) {
    std::string error;
    auto backend = OpenAlBackend::open(error);
    if (!backend) {
        Log::info(error + "; the game plays without sound");
        return;
    }
    // Taken before the move, which leaves backend null; the object itself stays where it is, now
    // owned by AudioSource.
    OpenAlBackend& ref = *backend;
    AudioSource::setBackend(std::move(backend));
    engine.addSystem(std::make_unique<SoundSystem>(ref));
}

}  // namespace cv
