#include "engine/render/gl/window_renderer.h"

#include <SDL.h>
#include <stb_image_write.h>
#include <vector>

#include "engine/core/letterbox.h"
#include "engine/core/log.h"
#include "engine/gui/gui_system.h"
#include "engine/render/screen_points.h"
#include "engine/scene/camera.h"

namespace cv {
namespace {

void drawableSize(int& w, int& h) {
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
}

} // namespace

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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads the bottom row first; the PNG starts with the top row.
    const int stride = w * 3;
    const unsigned char* lastRow = pixels.data() + static_cast<size_t>(stride) * static_cast<size_t>(h - 1);
    const bool ok = w > 0 && h > 0 && stbi_write_png(path.c_str(), w, h, 3, lastRow, -stride) != 0;
    if (ok) Log::info("screenshot written to " + path);
    else Log::error("cannot write the screenshot " + path);
    return ok;
}

} // namespace cv
