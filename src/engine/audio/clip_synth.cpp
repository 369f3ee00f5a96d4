// The game's own sounds, made from sine waves and filtered noise.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/audio_clip.h"

namespace cv {
namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kClipPeak = 0.708f;  // -3 dBFS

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

// seconds of sound from f(t), scaled to 16 bits so that its loudest sample stands at
// kClipPeak: every clip is as loud as the others at volume 1, with room left for the mix.
AudioClip render(float seconds, const std::function<float(float)>& f) {
    std::vector<float> wave(static_cast<size_t>(seconds * kRate));
    float peak = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        wave[i] = f(static_cast<float>(i) / kRate);
        if (!std::isfinite(wave[i])) wave[i] = 0;
        peak = std::max(peak, std::abs(wave[i]));
    }
    AudioClip clip;
    clip.sampleRate = kRate;
    clip.samples.resize(wave.size());
    const float gain = peak > 0 ? kClipPeak * 32767 / peak : 0;
    for (size_t i = 0; i < wave.size(); ++i) clip.samples[i] = static_cast<int16_t>(std::lround(wave[i] * gain));
    return clip;
}

// A rising or falling tone with a soft start and end, for the jingles.
float note(float t, float start, float length, float freq) {
    const float u = (t - start) / length;
    if (u < 0 || u > 1) return 0;
    const float envelope = std::min(u * 20, 1.0f) * std::exp(-u * 3);
    const float x = kTwoPi * freq * (t - start);
    return envelope * (std::sin(x) + 0.3f * std::sin(2 * x) + 0.1f * std::sin(3 * x));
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

// The engine under load: a rougher growl an octave up, 40 whole periods of 80 Hz so the
// loop joins up; its pitch follows the revs through the gears.
AudioClip engineLoad() {
    Noise noise;
    float grit = 0;
    return render(0.5f, [&](float t) {
        float v = 0;
        for (int n = 1; n <= 8; ++n)
            v += std::sin(kTwoPi * 80 * static_cast<float>(n) * t + static_cast<float>(n)) /
                 std::sqrt(static_cast<float>(n));
        grit += 0.3f * (noise.next() - grit);
        const float pulse = 0.6f + 0.4f * std::sin(kTwoPi * 160 * t);
        return 0.25f * v * pulse + 0.35f * grit * pulse;
    });
}

// The gear lever's clunk: a short metal knock.
AudioClip gearShift() {
    Noise noise;
    return render(0.18f, [&](float t) {
        const float knock =
            std::sin(kTwoPi * 240 * t) * std::exp(-t * 40) + 0.5f * std::sin(kTwoPi * 520 * t) * std::exp(-t * 60);
        return knock + 0.3f * noise.next() * std::exp(-t * 80);
    });
}

// Wood on wood: goods knocking on the bed.
AudioClip thud() {
    Noise noise;
    float low = 0;
    return render(0.25f, [&](float t) {
        low += 0.15f * (noise.next() - low);
        return std::sin(kTwoPi * (110 - 120 * t) * t) * std::exp(-t * 22) + 0.8f * low * std::exp(-t * 30);
    });
}

// A goods item gone over the side: a falling whistle and a distant bump.
AudioClip goodsLost() {
    Noise noise;
    float phase = 0, low = 0;
    return render(0.9f, [&](float t) {
        phase += kTwoPi * (900 - 700 * std::min(t / 0.6f, 1.0f)) / kRate;
        const float whistle = t < 0.6f ? 0.5f * std::sin(phase) * std::sin(3.14159f * t / 0.6f) : 0;
        low += 0.12f * (noise.next() - low);
        const float bump = t > 0.6f ? (std::sin(kTwoPi * 70 * (t - 0.6f)) + 2 * low) * std::exp(-(t - 0.6f) * 14) : 0;
        return whistle + bump;
    });
}

// The landmine: a sharp crack, a deep boom and rumbling debris.
AudioClip blast() {
    Noise noise;
    float low = 0, lower = 0;
    return render(2.2f, [&](float t) {
        low += 0.06f * (noise.next() - low);
        lower += 0.02f * (low - lower);
        const float crack = noise.next() * std::exp(-t * 60);
        const float boom = std::sin(kTwoPi * (48 - 10 * t) * t) * std::exp(-t * 2.5f);
        return 0.8f * crack + boom + 5 * lower * std::exp(-t * 1.4f) + 1.5f * low * std::exp(-t * 3);
    });
}

// Level complete: a rising major arpeggio.
AudioClip success() {
    return render(1.3f, [&](float t) {
        return note(t, 0.0f, 0.35f, 523.25f) + note(t, 0.15f, 0.35f, 659.25f) + note(t, 0.3f, 0.35f, 783.99f) +
               note(t, 0.45f, 0.85f, 1046.5f) + 0.5f * note(t, 0.45f, 0.85f, 783.99f);
    });
}

// Level failed: a falling minor line.
AudioClip failure() {
    return render(1.4f, [&](float t) {
        return note(t, 0.0f, 0.45f, 392.0f) + note(t, 0.3f, 0.45f, 349.23f) + note(t, 0.6f, 0.8f, 311.13f) +
               0.5f * note(t, 0.6f, 0.8f, 233.08f);
    });
}

// Wind at speed: softly filtered noise that swells; the swell completes whole cycles.
AudioClip wind() {
    Noise noise;
    float low = 0, band = 0;
    return render(2.0f, [&](float t) {
        low += 0.05f * (noise.next() - low);
        band += 0.3f * (low - band);
        return (low - band) * (0.7f + 0.3f * std::sin(kTwoPi * 0.5f * t));
    });
}

// The menus' music: a gentle loop of 9.6 s at 100 beats a minute, C, A minor, F and G four
// beats each, as a soft pad, a plucked arpeggio in eighths and a bass on beats one and three.
// Every part is a function of the time in the loop, and the notes still sounding at its end
// carry on at its start, so the loop joins up without a seam.
AudioClip menuMusic() {
    constexpr float kBeat = 0.6f, kLoop = 16 * kBeat;
    static constexpr float kChords[4][3] = {
        {261.63f, 329.63f, 392.0f}, {220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}, {196.0f, 246.94f, 293.66f}};
    static constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    const auto pad = [](float t, float start, float freq) {
        const float u = t - start, length = 4 * kBeat + 0.6f;  // overlaps the next chord as it fades
        if (u < 0 || u > length) return 0.0f;
        const float envelope = std::min(u / 0.5f, 1.0f) * std::min((length - u) / 0.8f, 1.0f);
        const float x = kTwoPi * freq * u;
        return envelope * (std::sin(x) + 0.2f * std::sin(2 * x));
    };
    const auto once = [&](float t) {
        float v = 0;
        for (int c = 0; c < 4; ++c) {
            const float start = static_cast<float>(c) * 4 * kBeat;
            for (float freq : kChords[c]) v += 0.18f * pad(t, start, freq);
            for (int i = 0; i < 8; ++i)
                v += 0.22f * note(t, start + static_cast<float>(i) * kBeat / 2, 0.55f, 2 * kChords[c][kArpeggio[i]]);
            for (int beat : {0, 2})
                v += 0.35f * note(t, start + static_cast<float>(beat) * kBeat, 1.1f, kChords[c][0] / 2);
        }
        return v;
    };
    return render(kLoop, [&](float t) { return once(t) + once(t + kLoop); });
}

}  // namespace

std::optional<AudioClip> synthesizeClip(std::string_view name) {
    if (name == "engine") return engineLoop();
    if (name == "engine_load") return engineLoad();
    if (name == "gearshift") return gearShift();
    if (name == "thud") return thud();
    if (name == "goods_lost") return goodsLost();
    if (name == "blast") return blast();
    if (name == "success") return success();
    if (name == "failure") return failure();
    if (name == "wind") return wind();
    if (name == "click") return click();
    if (name == "crash") return crash();
    if (name == "skid") return skid();
    if (name == "birds") return birds();
    if (name == "menu_music") return menuMusic();
    return std::nullopt;
}

}  // namespace cv
