#pragma once
// Sound clips as mono 16-bit samples: read from WAV files in content/sounds, or made
// in code for the game's own sounds ("engine", "engine_load", "click", "crash", "skid",
// "birds", "gearshift", "thud", "goods_lost", "blast", "success", "failure", "wind", and the
// menus' loop "menu_music"),
// each with its loudest sample at -3 dBFS.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

struct AudioClip {
    int sampleRate = 22050;
    std::vector<int16_t> samples;  // mono

    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// A PCM WAV file (8 or 16 bits, any number of channels, mixed down to mono); nullopt
// with the reason in error on anything else.
[[nodiscard]] std::optional<AudioClip> parseWav(const std::vector<uint8_t>& bytes, std::string& error);
// One of the sounds made in code; nullopt for other names. The same name always gives
// the same samples; the looping ones ("engine", "engine_load", "skid", "wind", "menu_music") join up
// without a click.
std::optional<AudioClip> synthesizeClip(std::string_view name);
// content/sounds/NAME.wav when it exists, else the sound made in code; nullopt (logged) otherwise.
std::optional<AudioClip> loadClip(const std::string& name);

}  // namespace cv
