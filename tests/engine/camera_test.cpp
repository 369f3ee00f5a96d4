// The camera picks and projects exactly where the renderer draws: a world point taken through
// the view and projection matrices lands on the same pixel as worldToScreenPoint, and the ray
// through that pixel passes through the point, for cameras turned any way. The view is
// left-handed: a camera looking along +z has world +x on the right of the screen.
#include <glm/gtc/matrix_transform.hpp>

#include "engine_fixture.h"
#include "engine/scene/camera.h"

namespace {

TEST_F(EngineTest, PickingAndProjectingAgreeWithTheDrawnView) {
    cv::Camera& camera = engine.world().createObject("Main Camera").addComponent<cv::Camera>();
    const int W = 1280, H = 800;
    const cv::vec3 turns[] = {{0, 0, 0}, {0, 180, 0}, {10, 180, 0}, {-20, 35, 5}};
    const cv::vec3 points[] = {{3, 1, 10}, {-4, -2, 12}, {0.5f, 3, 7}};
    for (const cv::vec3& turn : turns) {
        camera.transform().setPosition({1, 2, 3});
        camera.transform().setEulerAngles(turn);
        const glm::mat4 viewProj = camera.projectionMatrix(static_cast<float>(W) / H) * camera.viewMatrix();
        for (cv::vec3 local : points) {
            const cv::vec3 world = camera.transform().position() + camera.transform().rotation() * local;
            const glm::vec4 clip = viewProj * glm::vec4(world, 1);
            const cv::vec2 drawn((clip.x / clip.w + 1) * 0.5f * W, (clip.y / clip.w + 1) * 0.5f * H);
            const cv::vec3 projected = camera.worldToScreenPoint(world, W, H);
            EXPECT_NEAR(projected.x, drawn.x, 0.01f) << turn.y;
            EXPECT_NEAR(projected.y, drawn.y, 0.01f) << turn.y;
            const cv::Ray ray = camera.screenPointToRay(drawn, W, H);
            const cv::vec3 toPoint = glm::normalize(world - ray.origin);
            EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-5f) << turn.y;
        }
    }
}

TEST_F(EngineTest, ACameraLookingAlongPlusZHasPlusXOnTheRight) {
    cv::Camera& camera = engine.world().createObject("Main Camera").addComponent<cv::Camera>();
    const int W = 1280, H = 800;
    struct Case {
        float yaw;  // the camera's turn about y; 0 looks along +z, 90 along +x, 180 along -z
        cv::vec3 point;
        bool onTheRight;
    };
    const Case table[] = {
        {0, {3, 0, 10}, true},     {0, {-3, 0, 10}, false}, {180, {3, 0, -10}, false},
        {180, {-3, 0, -10}, true}, {90, {10, 0, -3}, true}, {-90, {-10, 0, -3}, false},
    };
    for (const Case& c : table) {
        camera.transform().setPosition({0, 0, 0});
        camera.transform().setEulerAngles({0, c.yaw, 0});
        const glm::mat4 viewProj = camera.projectionMatrix(static_cast<float>(W) / H) * camera.viewMatrix();
        const glm::vec4 clip = viewProj * glm::vec4(c.point, 1);
        EXPECT_EQ(clip.x / clip.w > 0, c.onTheRight) << c.yaw << " drawn";
        EXPECT_EQ(camera.worldToScreenPoint(c.point, W, H).x > W / 2.0f, c.onTheRight) << c.yaw << " projected";
        EXPECT_LT(glm::determinant(glm::mat3(camera.viewMatrix())), 0)
            << "the view mirrors, the renderer turns the winding";
    }
    // A tap on the right half casts its ray to the camera's right.
    camera.transform().setEulerAngles({0, 0, 0});
    EXPECT_GT(camera.screenPointToRay({W * 0.75f, H * 0.5f}, W, H).direction.x, 0.1f);
}

}  // namespace
