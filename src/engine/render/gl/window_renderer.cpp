/*
 * Draws a frame as the 3D scene and then the GUI, both using one texture cache, and can save the
 * result as a PNG. The scene is drawn between the target's begin and end, and the GUI follows once
 * the target has ended. Nothing here swaps the buffers: writeScreenshot reads the back buffer, so
 * it belongs after draw and before the swap.
 */
#include "engine/render/gl/window_renderer.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/letterbox.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/render/screen_points.h"
#include "engine/scene/camera.h"

namespace cv {
namespace {

// Gives pixels, not window units: on a high-density display an 800 x 600 window may measure 1600 x
// 1200.
void drawableSize(int& w, int& h) { SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h); }

// stb's own file writer ignores a failed write; this one sees a full disk or device. The
// empty text is success, else the reason.
std::string writePng(const std::string& path, int w, int h, const unsigned char* firstRow, int stride) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    // Capturing nothing lets the lambda convert to stb's callback pointer. A short write sets the
    // stream's error flag, which is checked after encoding.
    const auto put = [](void* f, void* data, int size) {
        std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(f));
    };
    const bool encoded = stbi_write_png_to_func(put, file, w, h, 3, firstRow, stride) != 0;
    // Buffered bytes may fail only when flushed, so the flush comes before the error check.
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    // Saved now because fclose may change errno; closing comes before the returns so the file is
    // not left open.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!encoded) return "the picture does not encode";
    return written && closed ? "" : std::strerror(writeErrno ? writeErrno : errno);
}

}  // namespace

WindowRenderer::WindowRenderer(Engine& engine, RenderQuality quality) : engine_(engine), target_(quality) {}

void WindowRenderer::draw() {
    int w = 0, h = 0;
    drawableSize(w, h);
    const Box box = letterbox(w, h);
    int viewW = box.width, viewH = box.height;
    target_.viewSize(box.width, box.height, viewW, viewH);
    target_.begin(box, w, h);
    scene_.draw(engine_.world(), Camera::main(), viewW, viewH, textures_);
    target_.end(box, w, h);
    if (GuiSystem* gui = engine_.system<GuiSystem>()) gui_.draw(*gui, engine_.screen(), textures_);
    lastSubmitted_ = std::chrono::steady_clock::now();
    ++framesDrawn_;
}

std::optional<vec2> WindowRenderer::screenPointOf(const GameObject& object) {
    return meshScreenPoint(object, engine_.screen());
}

bool WindowRenderer::writeScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    drawableSize(w, h);
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    glReadBuffer(GL_BACK);
    // Rows 5 pixels wide take 15 bytes; the default alignment of 4 would pad them to 16 and write
    // past the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads the bottom row first; the PNG starts with the top row.
    const int stride = w * 3;
    const unsigned char* lastRow = pixels.data() + static_cast<size_t>(stride) * static_cast<size_t>(h - 1);
    // The negative stride walks upwards from the last row: at 4 x 2 pixels, rows start at byte 12,
    // then 0.
    const std::string failure = w > 0 && h > 0 ? writePng(path, w, h, lastRow, -stride) : "the window has no size";
    if (failure.empty())
        Log::info("screenshot written to " + path);
    else
        Log::error("cannot write the screenshot " + path + ": " + failure);
    return failure.empty();
}

}  // namespace cv
