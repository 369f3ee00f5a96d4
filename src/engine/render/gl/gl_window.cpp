#include "engine/render/gl/gl_window.h"

#include <SDL.h>
#include <sched.h>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/window_screen_modes.h"

namespace cv {
namespace {
GlWindow* g_current = nullptr;

// Mesa's software renderer starts one raster thread per core it may run on, and the frame ends
// when the last of them is done. With no thread to spare, a frame often waits on a thread that
// shares a core with another (on two cores a 99th percentile of 30 ms against 19 ms with twice
// as many threads as cores); the spare threads pick up the tiles. A player's own setting wins,
// and other GL drivers ignore it.
void spareRasterThreads() {
#ifndef __EMSCRIPTEN__
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
    setenv("LP_NUM_THREADS", std::to_string(2 * CPU_COUNT(&cores)).c_str(), 0);
#endif
}
}  // namespace

GlWindow* GlWindow::current() { return g_current; }

bool GlWindow::showsWindows(std::string_view videoDriver) {
    return videoDriver != "offscreen" && videoDriver != "dummy";
}

std::unique_ptr<GlWindow> GlWindow::open(const Settings& s, std::string& error) {
    std::unique_ptr<GlWindow> w(new GlWindow);
    spareRasterThreads();
    // A busy display server can refuse a connection for a moment, and SDL then falls back to a
    // driver that shows nothing; such a start is tried again rather than run invisibly.
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return nullptr;
        }
        if (showsWindows(SDL_GetCurrentVideoDriver())) break;
        error = std::string("no display: SDL could only start its ") + SDL_GetCurrentVideoDriver() + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (attempt == 4) return nullptr;
        SDL_Delay(250);
    }
    error.clear();
    w->videoStarted_ = true;
#ifdef CV_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef CV_GLES
    // The canvas draws at the device's pixel ratio (the page caps it); the game lays out in CSS pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (s.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    const int x = s.position ? (*s.position)[0] : SDL_WINDOWPOS_CENTERED;
    const int y = s.position ? (*s.position)[1] : SDL_WINDOWPOS_CENTERED;
    w->window_ = SDL_CreateWindow(s.title.c_str(), x, y, s.width, s.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
#ifdef CV_GLES
        error = std::string("no WebGL 2: ") + SDL_GetError();
#else
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
#endif
        return nullptr;
    }
    w->vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    if (s.vsync && !w->vsync_)
        Log::info(std::string("no vsync here (") + SDL_GetError() + "); frames are paced by the clock");
    Log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // A window larger than the driver draws would show garbage or nothing past its limit.
    const int most = mostPixelsAcross();
    if (s.width > most || s.height > most) {
        const int width = std::min(s.width, most), height = std::min(s.height, most);
        Log::error("a window of " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                   " is more than this GL driver draws; opened at " + std::to_string(width) + " x " +
                   std::to_string(height));
        SDL_SetWindowSize(w->window_, width, height);
    }
    g_current = w.get();
    ScreenModes::install(std::make_unique<WindowScreenModes>(w->window_));
    return w;
}

GlWindow::~GlWindow() {
    if (g_current == this) {
        g_current = nullptr;
        ScreenModes::install(nullptr);
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace cv
