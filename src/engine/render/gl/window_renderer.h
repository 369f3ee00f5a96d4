#pragma once
// Draws each frame into the window's GL context: the 3D view, then the GUI over it.
#include <chrono>
#include <memory>
#include <string>

#include "engine/render/gl/gui_renderer.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/scene_renderer.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/scene/engine.h"

namespace cv {

class WindowRenderer : public EngineSystem {
public:
    // Needs the window's GL context to be current.
    WindowRenderer(Engine& engine, RenderQuality quality = {});

    void draw() override;
    void sceneLoaded() override { scene_.dropUnusedMeshes(); }
    std::optional<vec2> screenPointOf(const GameObject& object) override;

    // When the last frame's draw calls were all issued.
    std::chrono::steady_clock::time_point lastSubmitted() const { return lastSubmitted_; }
    long framesDrawn() const { return framesDrawn_; }
    // Writes what the last frame drew (before the swap) as a PNG.
    [[nodiscard]] bool writeScreenshot(const std::string& path) const;

private:
    Engine& engine_;
    TextureCache textures_;
    RenderTarget target_;
    SceneRenderer scene_;
    GuiRenderer gui_;
    std::chrono::steady_clock::time_point lastSubmitted_{};
    long framesDrawn_ = 0;
};

}  // namespace cv
