#pragma once
// Where the 3D view is drawn when it is antialiased or drawn at another size than the
// window: an offscreen picture (multisampled when asked), then scaled onto the window.
#include <epoxy/gl.h>

#include "platform/render/gl/gl_program.h"

namespace cv {

struct RenderQuality {
    // Antialiasing samples per pixel; 0 or 1: none; below 0: 4 where the GL driver runs on
    // a graphics card, none on a software renderer (which would pay for every sample).
    int samples = -1;
    float scale = 1;  // the 3D view's size against the window's, 0.25 .. 2
};

class RenderTarget {
public:
    // Needs a current GL context; asks the driver what it offers and logs once what it cannot do.
    explicit RenderTarget(RenderQuality wanted);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    const RenderQuality& quality() const { return quality_; }
    // The 3D view's size for a window of width x height.
    void viewSize(int width, int height, int& viewWidth, int& viewHeight) const;
    // Binds where the 3D view goes (the window itself when nothing is needed).
    void begin(int width, int height);
    // Puts what was drawn onto the window and binds the window again.
    void end(int width, int height);

private:
    bool offscreen() const { return quality_.samples > 1 || quality_.scale != 1; }
    bool scaled() const { return quality_.scale != 1; }
    void make(int viewWidth, int viewHeight);
    void release();
    // Draws the picture over the whole bound viewport, filtered.
    void present();

    RenderQuality quality_;
    int viewWidth_ = 0, viewHeight_ = 0;
    GLuint drawFbo_ = 0, colour_ = 0, depth_ = 0;  // colour_: multisampled, when samples > 1
    GLuint resolveFbo_ = 0;                          // a multisampled view at another size resolves here
    GLuint picture_ = 0;  // the texture a scaled view ends in
    // Scaling by drawing the picture is several times cheaper than a filtered framebuffer blit
    // on Mesa's software renderer.
    GlProgram presenter_;
    GLuint presenterVao_ = 0;
};

} // namespace cv
