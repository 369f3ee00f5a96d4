#pragma once
// An engine with the game's subsystems, a scripted primary pointer, and helpers to make
// GUI texture elements in code.
#include <optional>

#include "engine_fixture.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/texture.h"
#include "engine/gui/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen_points.h"

// Writes the pointer at the start of a frame, as the window or a scenario file would.
class PointerScript : public cv::EngineSystem {
public:
    void press(cv::vec2 at) { next_ = {at, true}; }
    void release() { next_ = {position_, false}; }
    void beginFrame() override {
        if (!next_) return;
        position_ = next_->first;
        cv::Engine::current().input().setPointer(next_->first, next_->second);
        next_.reset();
    }

private:
    std::optional<std::pair<cv::vec2, bool>> next_;
    cv::vec2 position_{0.0f};
};

class GuiTest : public EngineTest {
protected:
    GuiTest() {
        // The game's fonts and pictures stand for the ones a scene would name.
        std::string error;
        EXPECT_TRUE(engine.content().open(CV_CONTENT_DIR, error)) << error;
        // The headless run's subsystems, in the game's order.
        engine.addSystem(std::make_unique<cv::PhysicsWorld>());
        engine.addSystem(std::make_unique<cv::TweenSystem>());
        engine.addSystem(std::make_unique<cv::GuiSystem>(engine));
        engine.addSystem(std::make_unique<cv::HeadlessRenderer>(engine));
        gui = engine.system<cv::GuiSystem>();
        tweens = engine.system<cv::TweenSystem>();
        pointer = &engine.addSystem(std::make_unique<PointerScript>());
    }

    // A live element at viewport position (x, y, z) with the pixel rectangle inset.
    cv::GuiTexture& element(const std::string& name, cv::vec3 position, cv::vec4 inset, cv::vec3 scale = {0, 0, 1}) {
        cv::GameObject& o = engine.world().createObject(name);
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        cv::GuiTexture& e = o.addComponent<cv::GuiTexture>();
        e.texture = &cv::Textures::solid("test.white", 2, 2, {1, 1, 1, 1});
        e.pixelInset = inset;
        return e;
    }

    // A frame with a press that begins at the point (pixels from the bottom-left), then a frame with the release.
    void tap(cv::vec2 at) {
        pointer->press(at);
        frames(1);
        pointer->release();
        frames(1);
    }

    cv::GuiSystem* gui = nullptr;
    cv::TweenSystem* tweens = nullptr;
    PointerScript* pointer = nullptr;
};
