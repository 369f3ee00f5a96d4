// Sound clips: WAV files and the sounds made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace {

// A WAV file of the given format around the sample bytes.
std::vector<uint8_t> wav(int channels, int bits, int rate, const std::vector<uint8_t>& data, int format = 1) {
    // The result is a 44-byte header followed by the sample bytes. The sizes in it are taken from
    // data itself, so a case is only malformed where a test alters the bytes afterwards.
    std::vector<uint8_t> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // WAV numbers are little-endian whatever the host, so the bytes are pushed lowest first: 22050
    // (0x5622) becomes 22 56 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header make 36, plus the samples.
    u32(static_cast<uint32_t>(36 + data.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(static_cast<uint16_t>(format));
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    text("data");
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(Wav, ReadsPcmAndMixesDownToMono) {
    struct Case {
        const char* what;
        int channels, bits;
        std::vector<uint8_t> data;
        std::vector<int16_t> expected;
    };
    // Expected values are 16-bit: F0 FF reads as -16, the stereo pair 0x1000 and 0x3000 averages
    // to 0x2000, and 8-bit samples are unsigned around 128, so 255 gives (255 - 128) * 256.
    const Case table[] = {
        {"16-bit mono", 1, 16, {0x10, 0x00, 0xF0, 0xFF}, {16, -16}},
        {"16-bit stereo", 2, 16, {0x00, 0x10, 0x00, 0x30}, {0x2000}},
        {"8-bit mono", 1, 8, {128, 255, 0}, {0, 127 * 256, -128 * 256}},
    };
    for (const Case& c : table) {
        std::string error;
        auto clip = cv::parseWav(wav(c.channels, c.bits, 11025, c.data), error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->sampleRate, 11025) << c.what;
        EXPECT_EQ(clip->samples, c.expected) << c.what;
    }
}

TEST(Wav, RefusesWhatItCannotPlay) {
    std::vector<uint8_t> truncated = wav(1, 16, 22050, {1, 2, 3, 4});
    // The data chunk still declares 4 bytes but only 2 remain.
    truncated.resize(truncated.size() - 2);
    std::vector<uint8_t> dataFirst = wav(1, 16, 22050, {});
    // Byte 12 is where "fmt " stands, after "RIFF", the size and "WAVE"; renaming that chunk puts
    // a data chunk ahead of any format.
    std::memcpy(dataFirst.data() + 12, "data", 4);
    const std::pair<const char*, std::vector<uint8_t>> table[] = {
        {"not a WAV file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"compressed", wav(1, 16, 22050, {0, 0}, 2)},
        {"24 bits", wav(1, 24, 22050, {0, 0, 0})},
        {"a chunk past the end", truncated},
        {"the data before the format", dataFirst},
    };
    for (const auto& [what, bytes] : table) {
        std::string error;
        EXPECT_FALSE(cv::parseWav(bytes, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(SynthesizedClips, AreAudibleRepeatableAndLoopWhole) {
    for (const char* name : {"engine", "engine_load", "click", "crash", "skid", "birds", "gearshift", "thud",
                             "goods_lost", "blast", "success", "failure", "wind"}) {
        auto clip = cv::synthesizeClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->seconds(), 0.02f) << name;
        int peak = 0;
        // Widened to int first, because 32768, the magnitude of the lowest sample, does not fit in
        // int16_t.
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // -3 dBFS is a peak of about 23198 out of 32768. A silent clip gives minus infinity and
        // fails the check too.
        const double dbfs = 20 * std::log10(peak / 32768.0);
        EXPECT_NEAR(dbfs, -3, 0.1) << name << " peaks at " << dbfs << " dBFS";
        EXPECT_EQ(cv::synthesizeClip(name)->samples, clip->samples) << name << " differs between calls";
    }
    // The engine loop holds whole periods of its 50 Hz firing note, so it repeats without a jump.
    EXPECT_EQ(cv::synthesizeClip("engine")->samples.size() % (22050 / 50), 0u);
    // 22050 / 50 is 441 samples a period, and the loaded engine's loop must be a multiple of it as
    // well.
    EXPECT_EQ(cv::synthesizeClip("engine_load")->samples.size() % (22050 / 50), 0u);
    EXPECT_FALSE(cv::synthesizeClip("no such sound"));
}

}  // namespace
