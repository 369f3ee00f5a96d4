/*
 * Finds pictures by name and makes them in code, keeping both kinds in one table owned by the
 * current engine. A file picture enters the table with only its size and path, and pixels()
 * decodes it on the first call. Code-made pictures go through add, which replaces in place, so
 * pointers already handed out stay good and the raised revision tells of the change.
 */
#include "engine/gui/texture.h"

#include <stb_image.h>

#include <set>

#include "engine/core/log.h"
#include "engine/gui/resources.h"
#include "engine/scene/engine.h"

namespace cv {
namespace {

ResourceTable<Texture>& table() { return Engine::currentOwned<ResourceTable<Texture>>(); }

// Far above any picture of the game; a larger one would take gigabytes once decoded.
constexpr int kMostPixelsAcross = 4096;

// Only the file's header is read here. A picture larger than the cap counts as missing (said once).
std::unique_ptr<Texture> loadPng(const std::string& name) {
    const std::string path = contentPath("textures", name + ".png");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) return nullptr;
    if (w > kMostPixelsAcross || h > kMostPixelsAcross) {
        static std::set<std::string> refused;
        // find does not remember failures, so each later request comes through here again; the set
        // keeps the log to one message per path.
        if (refused.insert(path).second)
            Log::error("picture " + path + " is " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels, more than " + std::to_string(kMostPixelsAcross) + " x " +
                       std::to_string(kMostPixelsAcross) + "; drawn as a missing picture");
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->name = name;
    texture->width = w;
    texture->height = h;
    texture->undecodedFile = path;
    return texture;
}

}  // namespace

const std::vector<unsigned char>& Texture::pixels() const {
    if (undecodedFile.empty()) return rgba;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(undecodedFile.c_str(), &w, &h, &channels, 4);
    // The size was handed out from the header earlier, so a file that now decodes to another size
    // is refused.
    if (data && w == width && h == height)
        rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    else
        Log::error("picture " + undecodedFile + " cannot be decoded; drawn plain");
    stbi_image_free(data);
    // Cleared after a failure too, so a broken file is tried and reported once and then yields no
    // pixels.
    undecodedFile.clear();
    return rgba;
}

const Texture* Textures::find(std::string_view name) { return table().find(name, loadPng); }

const Texture& Textures::add(const std::string& name, int width, int height, std::vector<unsigned char> rgba) {
    // Negative sizes are caught first, since the casts would turn them into huge values. A 4 x 4
    // picture needs 64 bytes.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::error("texture \"" + name + "\": pixel data does not match its size; made empty");
        width = height = 0;
        rgba.clear();
    }
    // This lookup also loads a PNG of the same name, in which case the code-made picture starts at
    // revision 1 instead of 0.
    const Texture* old = find(name);
    Texture t{name, width, height, old ? old->revision + 1 : 0, std::move(rgba), ""};
    return table().put(name, std::move(t));
}

const Texture& Textures::solid(const std::string& name, int width, int height, vec4 colour) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<unsigned char>(std::lround(clamp01(colour[static_cast<int>(i % 4)]) * 255));
    return add(name, width, height, std::move(rgba));
}

}  // namespace cv
