// The camera picks and projects exactly where the renderer draws: a world point taken through
// the view and projection matrices lands on the same pixel as worldToScreenPoint, and the ray
// through that pixel passes through the point, for cameras turned any way.
#include <glm/gtc/matrix_transform.hpp>

#include "engine_fixture.h"
#include "platform/scene/camera.h"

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

} // namespace
