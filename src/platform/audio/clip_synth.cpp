// The game's own sounds, made from sine waves and filtered noise.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/audio_clip.h"

namespace cv {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

// Noise of its own, so that making a sound never moves the game's random source.
class Noise {
public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_ = 2463534242u;
};

// seconds of sound from f(t), scaled to 16 bits.
AudioClip render(float seconds, const std::function<float(float)>& f) {
    AudioClip clip;
    clip.sampleRate = kRate;
    clip.samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float v = std::clamp(f(static_cast<float>(i) / kRate), -1.0f, 1.0f);
        clip.samples[i] = static_cast<int16_t>(v * 32000);
    }
    return clip;
}

// A diesel at idle: a 50 Hz firing note with its harmonics and a little rumble; 25
// whole periods, so the loop joins up. Pitch raises it with the engine speed.
AudioClip engineLoop() {
    Noise noise;
    float rumble = 0;
    return render(0.5f, [&](float t) {
        float v = 0;
        for (int n = 1; n <= 6; ++n) v += std::sin(kTwoPi * 50 * static_cast<float>(n) * t) / static_cast<float>(n);
        const float firing = 0.5f + 0.5f * std::sin(kTwoPi * 100 * t);
        rumble += 0.08f * (noise.next() - rumble);
        return 0.3f * v + 0.5f * rumble * firing;
    });
}

AudioClip click() {
    Noise noise;
    return render(0.04f, [&](float t) {
        const float decay = std::exp(-t * 180);
        return decay * (0.6f * std::sin(kTwoPi * 1800 * t) + 0.3f * noise.next());
    });
}

AudioClip crash() {
    Noise noise;
    float low = 0;
    return render(0.9f, [&](float t) {
        low += 0.2f * (noise.next() - low);
        const float thump = std::sin(kTwoPi * 55 * t) * std::exp(-t * 9);
        return std::exp(-t * 4.5f) * (0.9f * low + 0.25f * noise.next()) + 0.6f * thump;
    });
}

// Tyre squeal: a wavering whistle over hiss; the waver completes whole cycles.
AudioClip skid() {
    Noise noise;
    float phase = 0;
    return render(0.6f, [&](float t) {
        const float freq = 1100 + 60 * std::sin(kTwoPi * 5 * t);
        phase += kTwoPi * freq / kRate;
        return 0.35f * std::sin(phase) + 0.15f * noise.next();
    });
}

// Three chirps rising and falling.
AudioClip birds() {
    float phase = 0;
    return render(1.6f, [&](float t) {
        const float starts[3] = {0.1f, 0.35f, 0.9f};
        for (float start : starts) {
            const float u = (t - start) / 0.12f;
            if (u < 0 || u > 1) continue;
            const float freq = 3200 + 1800 * std::sin(3.14159f * u);
            phase += kTwoPi * freq / kRate;
            return 0.4f * std::sin(phase) * std::sin(3.14159f * u);
        }
        return 0.0f;
    });
}

} // namespace

std::optional<AudioClip> synthesizeClip(std::string_view name) {
    if (name == "engine") return engineLoop();
    if (name == "click") return click();
    if (name == "crash") return crash();
    if (name == "skid") return skid();
    if (name == "birds") return birds();
    return std::nullopt;
}

} // namespace cv
