#pragma once
// Where the 3D view is drawn when it is antialiased, drawn at another size than the window
// or letterboxed: an offscreen picture (multisampled when asked), then put into the window's
// box, scaled when asked.
#include "engine/render/gl/gl_api.h"

#include "engine/core/letterbox.h"
#include "engine/render/gl/gl_program.h"

namespace cv {

struct RenderQuality {
    // Antialiasing samples per pixel; 0 or 1: none; below 0: 4 where the GL driver runs on
    // a graphics card, none on a software renderer (which would pay for every sample).
    int samples = -1;
    float scale = 1;  // the 3D view's size against the window's, 0.25 .. 2
};

// The widest and tallest picture the current GL context draws: the least of its largest
// renderbuffer, texture and viewport.
int mostPixelsAcross();

class RenderTarget {
public:
    // Needs a current GL context; asks the driver what it offers and logs once what it cannot do.
    explicit RenderTarget(RenderQuality wanted);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    const RenderQuality& quality() const { return quality_; }
    // The 3D view's size for a box of width x height, within what the driver draws (said once
    // when it is cut down).
    void viewSize(int width, int height, int& viewWidth, int& viewHeight) const;
    // Binds where the 3D view of the window's box goes (the window itself when nothing is
    // needed). A box smaller than the window is drawn offscreen and put in its place.
    void begin(const Box& box, int windowWidth, int windowHeight);
    // Puts what was drawn into the box, black around it, binds the window again and leaves
    // the box as the viewport.
    void end(const Box& box, int windowWidth, int windowHeight);

private:
    bool offscreen() const { return drawsOffscreen_ && (quality_.samples > 1 || scaled() || boxed_); }
    bool scaled() const { return quality_.scale != 1; }
    // Whether the view ends in a texture drawn into the box rather than a blit to the window.
    bool asPicture() const { return scaled() || boxed_; }
    [[nodiscard]] bool buildPresenter();
    void make(int viewWidth, int viewHeight);
    void release();
    // Draws the picture over the whole bound viewport (the box), filtered unless each of its
    // texels covers a whole square of pixels.
    void present(const Box& box);

    RenderQuality quality_;
    int mostPixels_ = 0;
    mutable bool cutSaid_ = false;
    bool drawsOffscreen_ = true;  // false once the driver could not
    bool boxed_ = false;          // this frame's box is smaller than the window
    bool madeAsPicture_ = false;
    int viewWidth_ = 0, viewHeight_ = 0;
    GLuint drawFbo_ = 0, colour_ = 0, depth_ = 0;  // colour_: multisampled, when samples > 1
    GLuint resolveFbo_ = 0;                        // a multisampled view at another size resolves here
    GLuint picture_ = 0;                           // the texture a scaled view ends in
    GLint pictureFilter_ = 0;
    // Scaling by drawing the picture is several times cheaper than a filtered framebuffer blit
    // on Mesa's software renderer.
    GlProgram presenter_;
    GLuint presenterVao_ = 0;
};

}  // namespace cv
