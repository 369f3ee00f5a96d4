#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace cv {

std::optional<AudioClip> loadClip(const std::string& name) {
    const std::string path = contentPath("sounds", name + ".wav");
    if (std::ifstream file{path, std::ios::binary}) {
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::string error;
        if (auto clip = parseWav(bytes, error)) return clip;
        Log::error(path + ": " + error);
        return std::nullopt;
    }
    if (auto clip = synthesizeClip(name)) return clip;
    Log::error("no sound named \"" + name + "\" (looked for " + path + ")");
    return std::nullopt;
}

} // namespace cv
