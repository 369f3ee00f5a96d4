/*
 * Redirects the drawing of a frame to an offscreen framebuffer when antialiasing or scaling is
 * wanted, then copies the colours to the window. The constructor settles the request against what
 * the driver offers; begin and end then bracket each frame and must get the same window size.
 * Buffers are made on the first begin and again whenever the view's size changes. If the driver
 * refuses them, the settings drop back to plain drawing, and begin and end do nothing from then
 * on.
 */
#include "platform/render/gl/render_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace cv {

RenderTarget::RenderTarget(RenderQuality wanted) : quality_(wanted) {
    // The finite test is needed for NaN, which would pass both comparisons.
    if (!std::isfinite(quality_.scale) || quality_.scale < 0.25f || quality_.scale > 2) {
        Log::error("render scale " + std::to_string(quality_.scale) + " is outside 0.25 .. 2; drawing at 1");
        quality_.scale = 1;
    }
    if (quality_.samples < 0) {
        const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const bool software = renderer.find("llvmpipe") != std::string::npos ||
                              renderer.find("softpipe") != std::string::npos ||
                              renderer.find("Software") != std::string::npos;
        quality_.samples = software ? 0 : 4;
        if (software) Log::info("no antialiasing on a software renderer unless --msaa asks for it");
    }
    // A request for 8 samples becomes 4 where the driver's limit is 4. A value of 1 passes through
    // untouched and is treated as no antialiasing.
    if (quality_.samples > 1) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        if (most < 2) {
            Log::info("no antialiasing: this GL driver offers no multisampling");
            quality_.samples = 0;
        } else if (quality_.samples > most) {
            quality_.samples = most;
        }
    }
}

RenderTarget::~RenderTarget() { release(); }

// May be called with nothing made, since GL ignores the name 0 when deleting. Clearing the size
// matters as much as clearing the names: viewSize gives at least 1, so the next begin sees a
// difference and makes new buffers.
void RenderTarget::release() {
    const GLuint fbos[2] = {drawFbo_, resolveFbo_};
    const GLuint buffers[3] = {colour_, depth_, resolved_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, buffers);
    drawFbo_ = colour_ = depth_ = resolveFbo_ = resolved_ = 0;
    viewWidth_ = viewHeight_ = 0;
}

void RenderTarget::viewSize(int width, int height, int& viewWidth, int& viewHeight) const {
    // Rounds to the nearest pixel: a width of 1366 at scale 0.5 gives 683. A window 1 pixel wide
    // at 0.25 would round to 0, so the floor of 1 keeps the buffers from being empty.
    viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * quality_.scale)));
    viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * quality_.scale)));
}

void RenderTarget::make(int viewWidth, int viewHeight) {
    release();
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    // With 0 samples the multisample calls below create ordinary buffers, so one path serves both
    // cases. Colour and depth must have the same count for the framebuffer to be complete.
    const GLsizei samples = quality_.samples > 1 ? quality_.samples : 0;
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, viewWidth, viewHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, viewWidth, viewHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Needed only when the view is both multisampled and scaled. At scale 1, end copies the
    // multisampled buffer straight to the window.
    if (complete && samples && quality_.scale != 1) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenRenderbuffers(1, &resolved_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolved_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, viewWidth, viewHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("the GL driver cannot draw offscreen; no antialiasing and no render scale");
        release();
        // The defaults are scale 1 and samples -1, for which offscreen() is false, so the attempt
        // is not repeated every frame.
        quality_ = RenderQuality{};
    }
}

// Binds the framebuffer but leaves the viewport alone; the code that draws must set it to
// viewSize.
void RenderTarget::begin(int width, int height) {
    if (!offscreen()) return;
    int w = 0, h = 0;
    viewSize(width, height, w, h);
    if (w != viewWidth_ || h != viewHeight_) make(w, h);
    if (drawFbo_) glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

void RenderTarget::end(int width, int height) {
    // Covers both plain drawing and a failed make.
    if (!drawFbo_) return;
    GLuint source = drawFbo_;
    if (resolveFbo_) {
        // A multisampled picture resolves only at its own size; the scaling comes after.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, viewWidth_, viewHeight_, 0, 0, viewWidth_, viewHeight_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, so later drawing in the window cannot test against the view's depth.
    // Equal sizes need no filtering.
    const bool sameSize = viewWidth_ == width && viewHeight_ == height;
    glBlitFramebuffer(0, 0, viewWidth_, viewHeight_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

} // namespace cv
