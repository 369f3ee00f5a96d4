#pragma once
// Where drawn 3D objects show on the screen, for pickers and scenario taps on objects.
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/engine.h"

namespace cv {

// The pixel the origin of a visible mesh object projects to through the main camera;
// nullopt when it is not drawn or lies behind the camera.
std::optional<vec2> meshScreenPoint(const GameObject& object, const ScreenSize& screen);

// Headless runs draw nothing but still know where the 3D objects would show.
class HeadlessRenderer : public EngineSystem {
public:
    explicit HeadlessRenderer(Engine& engine) : engine_(engine) {}
    std::optional<vec2> screenPointOf(const GameObject& object) override {
        return meshScreenPoint(object, engine_.screen());
    }

private:
    Engine& engine_;
};

}  // namespace cv
