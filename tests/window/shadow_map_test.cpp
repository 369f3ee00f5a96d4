// Shadows in a real GL context: standing scenery is drawn from batches baked in world space,
// and a caster that moves, comes or goes, or a view that travels on, must still be shadowed
// where the light says, whatever the renderer keeps from one frame to the next.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/gl/window_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_components.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "window/gl_window_test.h"

namespace {

class ShadowMapTest : public GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (setUpStopped()) return;
        engine_->addSystem(std::make_unique<cv::WindowRenderer>(*engine_));
        cv::World& world = engine_->world();
        // The sun from one side and high, the camera straight above the ground.
        cv::GameObject& sun = world.createObject("Sun");
        sun.addComponent<cv::Light>();
        sun.transform().setEulerAngles({50, 90, 0});
        lightDir_ = sun.transform().forward();
        ASSERT_LT(lightDir_.y, -0.3f);
        ASSERT_GT(glm::length(cv::vec2(lightDir_.x, lightDir_.z)), 0.3f);
        cv::GameObject& ground = box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        ground.getComponent<cv::MeshRenderer>()->castShadows = false;
        camera_ = &world.createObject("Camera");
        camera_->setTag("MainCamera");
        camera_->addComponent<cv::Camera>();
        camera_->transform().setEulerAngles({90, 0, 0});
        lookAt({0, 0, 0});
    }

    cv::GameObject& box(const char* name, const cv::vec3& position, const cv::vec3& scale) {
        cv::GameObject& o = engine_->world().createObject(name);
        o.addComponent<cv::MeshFilter>();
        auto& look = o.addComponent<cv::MeshRenderer>();
        look.specular = 0;
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        return o;
    }
    // A post 4 m tall standing on the ground at (x, z).
    cv::GameObject& post(float x, float z) { return box("Post", {x, 2, z}, {0.6f, 4, 0.6f}); }
    void lookAt(const cv::vec3& ground) { camera_->transform().setPosition(ground + cv::vec3(0, 22, 0)); }

    // Whether the ground halfway along the shadow of a post at (x, z) lies in shadow.
    bool shadowed(float x, float z) const {
        const cv::vec3 base(x, 0, z);
        const cv::vec3 onGround = base + cv::vec3(0, 2, 0) + lightDir_ * (2 / -lightDir_.y);
        const cv::vec3 p = camera_->getComponent<cv::Camera>()->worldToScreenPoint(onGround, W, H);
        EXPECT_GT(p.z, 0);
        const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
        EXPECT_TRUE(px >= 0 && px < W && py >= 0 && py < H) << "off the screen: " << px << ", " << py;
        if (px < 0 || px >= W || py < 0 || py >= H) return false;
        const unsigned char* c = &pixels_[static_cast<size_t>(py * W + px) * 4];
        return c[0] + c[1] + c[2] < 3 * 180;  // the sky's light alone
    }

    cv::GameObject* camera_ = nullptr;
    cv::vec3 lightDir_{0.0f};
};

// Long enough for a caster standing still to be drawn with the scenery that stands.
constexpr int kSettled = 6;

TEST_F(ShadowMapTest, AStandingCasterThatMovesTakesItsShadowAlong) {
    cv::GameObject& p = post(-3, 0);
    frames(kSettled);
    ASSERT_TRUE(shadowed(-3, 0));
    ASSERT_FALSE(shadowed(3, 0));
    p.transform().setPosition({3, 2, 0});
    frames(1);
    EXPECT_FALSE(shadowed(-3, 0)) << "the frame it moved";
    EXPECT_TRUE(shadowed(3, 0)) << "the frame it moved";
    frames(kSettled);
    EXPECT_FALSE(shadowed(-3, 0)) << "standing again";
    EXPECT_TRUE(shadowed(3, 0)) << "standing again";
    // Moving on every frame, across the light: nothing left behind where it was the frame before.
    const cv::vec3 across = glm::normalize(cv::vec3(-lightDir_.z, 0, lightDir_.x));
    for (float s = 3; s >= -3; s -= 1.5f) {
        const cv::vec3 at = across * s, before = across * (s + 1.5f);
        p.transform().setPosition(at + cv::vec3(0, 2, 0));
        frames(1);
        EXPECT_TRUE(shadowed(at.x, at.z)) << "moving, at " << s;
        EXPECT_FALSE(shadowed(before.x, before.z)) << "moving, at " << s;
    }
}

TEST_F(ShadowMapTest, CastersThatComeCastAndCastersThatGoDoNot) {
    cv::GameObject& first = post(-3, 0);
    frames(kSettled);
    cv::GameObject& second = post(3, 0);
    frames(1);
    EXPECT_TRUE(shadowed(3, 0)) << "the frame it came";
    frames(kSettled);
    EXPECT_TRUE(shadowed(3, 0)) << "standing";
    EXPECT_TRUE(shadowed(-3, 0));
    engine_->world().destroy(first);
    second.setActive(false);
    frames(1);
    EXPECT_FALSE(shadowed(-3, 0)) << "destroyed";
    EXPECT_FALSE(shadowed(3, 0)) << "hidden";
    second.setActive(true);
    frames(1);
    EXPECT_TRUE(shadowed(3, 0)) << "shown again";
}

TEST_F(ShadowMapTest, StandingCastersStayShadowedAsTheViewTravelsOn) {
    // Posts every 8 m along a road of 160 m, driven along at 30 m/s, then back at a slant.
    for (int x = 0; x <= 160; x += 8) post(static_cast<float>(x), 0);
    for (float x = 0; x <= 160; x += 0.5f) {
        lookAt({x, 0, 0});
        frames(1);
        const float nearest = std::round(x / 8) * 8;
        ASSERT_TRUE(shadowed(nearest, 0)) << "driving on, at " << x;
        ASSERT_FALSE(shadowed(nearest + 4, 0)) << "driving on, at " << x;
    }
    for (float x = 160; x >= 0; x -= 0.7f) {
        lookAt({x, 0, (160 - x) * 0.05f});
        frames(1);
        const float nearest = std::round(x / 8) * 8;
        ASSERT_TRUE(shadowed(nearest, 0)) << "driving back, at " << x;
        ASSERT_FALSE(shadowed(nearest + 4, 0)) << "driving back, at " << x;
    }
}

}  // namespace
