/*
 * Gives the 3D view a framebuffer of its own when the window's will not do, and brings the result
 * to the window. A frame calls begin(), draws, then calls end() with the same box; begin() decides
 * whether the view goes offscreen and calls make() when the size or kind of target has changed.
 * Multisampling alone ends in a blit to the window, while a scaled or boxed view ends in picture_,
 * which present() draws. When a target cannot be made, drawsOffscreen_ turns false for good and
 * later frames go straight to the window.
 */
#include "engine/render/gl/render_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace cv {
namespace {

// One triangle over the whole window, showing the picture.
const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

// The outer max keeps the answer at 1 or more even if a query leaves its zero, so viewSize() has a
// valid upper bound to clamp to.
int mostPixelsAcross() {
    GLint renderbuffer = 0, texture = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::max(1, std::min({renderbuffer, texture, viewport[0], viewport[1]}));
}

// Settles quality_ to what can be done before the first frame: first the scale, then the samples,
// then the shader that scaling needs.
RenderTarget::RenderTarget(RenderQuality wanted) : quality_(wanted), mostPixels_(mostPixelsAcross()) {
    if (!std::isfinite(quality_.scale) || quality_.scale < 0.25f || quality_.scale > 2) {
        Log::error("render scale " + std::to_string(quality_.scale) + " is outside 0.25 .. 2; drawing at 1");
        quality_.scale = 1;
    }
#ifdef CV_GLES
    // In the browser, phones and software WebGL pay most for multisampling: none unless asked for.
    if (quality_.samples < 0) quality_.samples = 0;
#endif
    // A negative count means the choice is left to the renderer's name; a count asked for outright
    // is kept, even on a software renderer.
    if (quality_.samples < 0) {
        const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const bool software = renderer.find("llvmpipe") != std::string::npos ||
                              renderer.find("softpipe") != std::string::npos ||
                              renderer.find("Software") != std::string::npos;
        quality_.samples = software ? 0 : 4;
        if (software) Log::info("no antialiasing on a software renderer unless --msaa asks for it");
    }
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
    // Built now so that a failure falls back to scale 1 before a target is sized. A view that is
    // only boxed builds it later, in make().
    if (scaled() && !buildPresenter()) {
        Log::error("no render scale: the scaling shader does not build");
        quality_.scale = 1;
    }
}

// presenterVao_ is set only after the shader has built, so it doubles as the mark of success and
// repeated calls cost nothing. The array holds no attributes, but a core profile draws nothing
// without one bound.
bool RenderTarget::buildPresenter() {
    if (presenterVao_) return true;
    std::string error;
    if (!presenter_.build(kPresentVertex, kPresentFragment, error)) {
        Log::error("the shader that puts the 3D view on the window does not build: " + error);
        return false;
    }
    glGenVertexArrays(1, &presenterVao_);
    return true;
}

RenderTarget::~RenderTarget() {
    release();
    if (presenterVao_) glDeleteVertexArrays(1, &presenterVao_);
}

// GL ignores the name 0 in these deletes, so this also works on a target that was never made or
// only partly made. The zeroed size cannot equal one from viewSize(), which is at least 1.
void RenderTarget::release() {
    const GLuint fbos[2] = {drawFbo_, resolveFbo_};
    const GLuint buffers[2] = {colour_, depth_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(2, buffers);
    glDeleteTextures(1, &picture_);
    drawFbo_ = colour_ = depth_ = resolveFbo_ = picture_ = 0;
    viewWidth_ = viewHeight_ = 0;
}

void RenderTarget::viewSize(int width, int height, int& viewWidth, int& viewHeight) const {
    viewWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * quality_.scale)));
    viewHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * quality_.scale)));
    const int widest = std::max(viewWidth, viewHeight);
    if (widest <= mostPixels_) return;
    // More than the driver draws: the same shape, as large as it does.
    const std::string asked = std::to_string(viewWidth) + " x " + std::to_string(viewHeight);
    // Scaling both sides by the same ratio keeps the shape: 3840 x 2160 with a limit of 2048
    // becomes 2048 x 1152. The product is taken in long long so that it cannot overflow an int.
    viewWidth = std::clamp(static_cast<int>(static_cast<long long>(viewWidth) * mostPixels_ / widest), 1, mostPixels_);
    viewHeight =
        std::clamp(static_cast<int>(static_cast<long long>(viewHeight) * mostPixels_ / widest), 1, mostPixels_);
    if (!cutSaid_)
        Log::error("a 3D view of " + asked + " pixels is more than this GL driver draws (" +
                   std::to_string(mostPixels_) + " across); drawing it at " + std::to_string(viewWidth) + " x " +
                   std::to_string(viewHeight));
    cutSaid_ = true;
}

void RenderTarget::make(int viewWidth, int viewHeight) {
    release();
    viewWidth_ = viewWidth;
    viewHeight_ = viewHeight;
    madeAsPicture_ = asPicture();
    const GLsizei samples = quality_.samples > 1 ? quality_.samples : 0;
    // Without the shader the picture could not reach the window, so offscreen drawing is given up
    // before any GL object is made.
    if (asPicture() && !buildPresenter()) {
        drawsOffscreen_ = false;
        return;
    }
    if (asPicture()) {
        glGenTextures(1, &picture_);
        glBindTexture(GL_TEXTURE_2D, picture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewWidth, viewHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with only level 0 present the texture
        // would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        pictureFilter_ = GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    // Samples need a renderbuffer, which is resolved later; a single-sampled picture is drawn
    // straight into the texture and needs no resolve.
    if (samples || !asPicture()) {
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, viewWidth, viewHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // The depth buffer takes the same sample count as the colour, as a framebuffer with mixed
    // counts is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, viewWidth, viewHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples && asPicture()) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::error("the GL driver cannot draw offscreen; no antialiasing, no render scale and no bars around the view");
        // Release zeroes drawFbo_, so the begin() that called this leaves the window bound and
        // end() skips its copying. The default quality has scale 1 and samples -1, which counts as
        // no multisampling here.
        release();
        quality_ = RenderQuality{};
        drawsOffscreen_ = false;
    }
}

void RenderTarget::begin(const Box& box, int windowWidth, int windowHeight) {
    // Set before anything else because offscreen() and asPicture() read it, here and again in
    // end().
    boxed_ = box.width != windowWidth || box.height != windowHeight;
    if (!offscreen()) return;
    int w = 0, h = 0;
    viewSize(box.width, box.height, w, h);
    // The size alone is not enough: a 1280 x 720 box in a 1280 x 800 window needs a picture, but
    // once the window itself is 1280 x 720 the same size is blitted instead.
    if (w != viewWidth_ || h != viewHeight_ || madeAsPicture_ != asPicture()) make(w, h);
    if (drawFbo_) glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

void RenderTarget::end(const Box& box, int windowWidth, int windowHeight) {
    const bool drawn = offscreen() && drawFbo_;
    if (drawn && !asPicture()) {
        // A multisampled view at the window's own size resolves straight onto it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, viewWidth_, viewHeight_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    } else if (drawn && resolveFbo_) {
        // A multisampled picture resolves only at its own size; the scaling comes after.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, viewWidth_, viewHeight_, 0, 0, viewWidth_, viewHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // Binds the window for reading and drawing alike, undoing the separate bindings above.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The whole window is blacked before the picture is drawn, since present() covers only the
    // box.
    if (drawn && boxed_) {
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(box.left, box.bottom, box.width, box.height);
    if (drawn && asPicture()) present(box);
}

// Relies on end() having bound the window and set the viewport to the box. Depth testing, culling
// and blending are left off.
void RenderTarget::present(const Box& box) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    presenter_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_);
    // Each texel a whole square of pixels: nothing to blend, and cheaper.
    const bool whole = box.width % viewWidth_ == 0 && box.height % viewHeight_ == 0 &&
                       box.width / viewWidth_ == box.height / viewHeight_;
    // A 640 x 360 view in a 1280 x 720 box doubles evenly and takes GL_NEAREST; a 960 x 540 one
    // does not divide it and is filtered, as is a view larger than the box.
    const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
    // The filter is stored in the texture, so it is set only on a change; make() resets
    // pictureFilter_ along with each new texture.
    if (filter != pictureFilter_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        pictureFilter_ = filter;
    }
    glBindVertexArray(presenterVao_);
    // No vertex buffer is read: ids 0, 1 and 2 give the clip corners (-1, -1), (3, -1) and (-1,
    // 3), a triangle that covers the viewport and is clipped to it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace cv
