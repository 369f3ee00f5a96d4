/*
 * Turns the bytes of a RIFF/WAVE file into a mono 16-bit clip. After the 12-byte header it walks
 * the chunks in file order and steps over the kinds it does not know. The format chunk has to come
 * before the data chunk, because the frame size is worked out from it. The first data chunk ends
 * the walk, and a failure returns nullopt with the reason in error.
 */
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace cv {
namespace {

// The top byte is cast before its shift because it would otherwise promote to int, where 0x80 <<
// 24 does not fit.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<AudioClip> parseWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    int channels = 0, bits = 0;
    AudioClip clip;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = le32(chunk + 4);
        // The loop condition keeps at + 8 within the file, so this subtraction cannot wrap below
        // zero.
        if (size > bytes.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || le16(body) != 1) {
                error = "only uncompressed PCM is supported";
                return std::nullopt;
            }
            channels = le16(body + 2);
            clip.sampleRate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
            if (channels < 1 || (bits != 8 && bits != 16) || clip.sampleRate <= 0) {
                error = "unsupported format: " + std::to_string(channels) + " channels of " + std::to_string(bits) +
                        " bits";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data comes before the format";
                return std::nullopt;
            }
            const size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
            // Bytes left over after the last whole frame are dropped: 10 bytes of 16-bit stereo
            // give 2 frames of 4.
            const size_t frames = size / frameBytes;
            clip.samples.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const uint8_t* s = body + f * frameBytes + static_cast<size_t>(c) * static_cast<size_t>(bits / 8);
                    // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255
                    // becomes 32512.
                    sum += bits == 8 ? (s[0] - 128) * 256 : static_cast<int16_t>(le16(s));
                }
                clip.samples[f] = static_cast<int16_t>(sum / channels);
            }
            return clip;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    error = "no sound data in the file";
    return std::nullopt;
}

}  // namespace cv
