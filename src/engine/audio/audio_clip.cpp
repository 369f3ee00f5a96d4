/*
 * Finds a sound by name, with the WAV file taking precedence over the sound made in code. The
 * result is nullopt, with a logged reason, when neither yields a clip.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"
#include "engine/core/whole_file.h"
#include "engine/scene/engine.h"

namespace cv {
namespace {
// Minutes of sound; no clip of the game comes near.
constexpr size_t kMostWavBytes = 64 << 20;
}  // namespace

std::optional<AudioClip> loadClip(const std::string& name) {
    const std::string path = contentPath("sounds", name + ".wav");
    std::string error;
    if (const std::optional<std::string> read = readWholeFile(path, kMostWavBytes, error)) {
        if (auto clip = parseWav(std::vector<uint8_t>(read->begin(), read->end()), error)) return clip;
        Log::error(path + ": " + error);
        return std::nullopt;
    }
    // A failed read that left a reason ends here, so a file that can't be read is reported instead
    // of being covered by the synthesized sound.
    if (!error.empty()) {
        Log::error(path + ": " + error);
        return std::nullopt;
    }
    if (auto clip = synthesizeClip(name)) return clip;
    Log::error("no sound named \"" + name + "\" (looked for " + path + ")");
    return std::nullopt;
}

}  // namespace cv
