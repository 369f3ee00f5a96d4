/*
 * Turns pictures into mipmapped GL textures and hands out cached copies. A name resolves to a
 * picture pointer, and the pointer to an upload, which is redone when the picture's revision
 * differs. Whatever has no pixels gets the white texel made in the constructor. The cache deletes
 * the textures it holds, but one made by calling upload directly belongs to the caller.
 */
#include "engine/render/gl/texture_cache.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/gui/texture.h"
#include "engine/render/mip_levels.h"

namespace cv {

TextureCache::TextureCache() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = upload(pixel, 1, 1, 4);
}

TextureCache::~TextureCache() {
    for (auto& [picture, entry] : uploads_) glDeleteTextures(1, &entry.gl.id);
    glDeleteTextures(1, &white_.id);
}

bool TextureCache::hasClearTexels(const unsigned char* pixels, int width, int height, int channels) {
    // A one-channel picture is all alpha.
    const size_t step = channels == 1 ? 1 : 4;
    const size_t end = static_cast<size_t>(width) * static_cast<size_t>(height) * step;
    // Visits the alpha bytes: 3, 7, 11 for RGBA, or 0, 1, 2 for one channel. An alpha of 127
    // counts as clear, 128 does not.
    for (size_t i = step - 1; i < end; i += step)
        if (pixels[i] < 128) return true;
    return false;
}

GlTexture TextureCache::upload(const unsigned char* pixels, int width, int height, int channels) {
    GlTexture t{0, width, height, hasClearTexels(pixels, width, height, channels)};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed; the default alignment of 4 would read a one-channel row 3 texels
    // wide as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef CV_GLES
    // WebGL 2 has no texture swizzle: a one-channel picture (all alpha) goes up as white with that alpha.
    std::vector<unsigned char> expanded;
    if (channels == 1) {
        // Filling with 255 makes the colour white, so the loop writes alpha alone. The vector must
        // outlive the uploads below, which read through pixels.
        expanded.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
        for (size_t i = 0; i < expanded.size() / 4; ++i) expanded[4 * i + 3] = pixels[i];
        pixels = expanded.data();
        channels = 4;
    }
#else
    if (channels == 1) {
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
#endif
    const GLint inside = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, inside, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    PictureLevel level;
    // The chain runs down to 1 x 1, as a texture lacking levels is incomplete under a mipmap
    // filter.
    for (int n = 1; width > 1 || height > 1; ++n) {
        level = halfSize(n == 1 ? pixels : level.pixels.data(), width, height, channels);
        width = level.width;
        height = level.height;
        glTexImage2D(GL_TEXTURE_2D, n, inside, width, height, 0, format, GL_UNSIGNED_BYTE, level.pixels.data());
    }
    // Blending two mip levels costs Mesa's software renderer a factor of four on large surfaces.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

const GlTexture& TextureCache::get(const Texture* picture) {
    if (!picture || picture->pixels().empty()) return white_;
    auto [it, added] = uploads_.try_emplace(picture);
    Entry& entry = it->second;
    // A new entry's revision of 0 may equal the picture's own, so added is checked as well.
    if (added || entry.revision != picture->revision) {
        if (!added) glDeleteTextures(1, &entry.gl.id);
        entry.gl = upload(picture->pixels().data(), picture->width, picture->height, 4);
        entry.revision = picture->revision;
    }
    return entry.gl;
}

const GlTexture& TextureCache::get(std::string_view name) {
    if (name.empty()) return white_;
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        const Texture* picture = Textures::find(name);
        if (!picture) Log::error("no texture named \"" + std::string(name) + "\"");
        // A missing name is stored as null, so the search and the error happen once. Found
        // pictures are kept by address and must stay there while the cache is in use.
        it = byName_.emplace(std::string(name), picture).first;
    }
    return get(it->second);
}

}  // namespace cv
