// On the real level 1, holding the on-screen Right button takes the truck to the right of
// the picture the player sees, and Left to the left.
#include "levels_fixture.h"
#include "engine/scene/camera.h"

namespace {

class SteeringOnScreenTest : public ContentLevelTest,
                             public ::testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(SteeringOnScreenTest, TheTruckGoesToTheSideOfTheButtonHeld) {
    const auto [button, side] = GetParam();
    ASSERT_TRUE(engine.scenes().load("LEVEL1"));
    seconds(0.5f);
    pressStart();
    const cv::Camera* camera = cv::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The view at the start, held still while the truck drives on.
    cv::GameObject& still = engine.world().createObject("still view");
    still.transform().setPosition(camera->transform().position());
    still.transform().setRotation(camera->transform().rotation());
    cv::Camera& view = still.addComponent<cv::Camera>();
    view.fieldOfView = camera->fieldOfView;
    const int W = 1280, H = 800;
    const float startX = view.worldToScreenPoint(truck()->transform().position(), W, H).x;

    play(std::string("at 0 tap-object GDrivee\nat 0.5 press-object ") + button + "\n");
    seconds(3.5f);
    const float endX = view.worldToScreenPoint(truck()->transform().position(), W, H).x;
    EXPECT_GT((endX - startX) * side, 40) << button << ": from x " << startX << " to " << endX;
}

INSTANTIATE_TEST_SUITE_P(Buttons, SteeringOnScreenTest,
                         ::testing::Values(std::pair<const char*, float>{"Right", 1},
                                           std::pair<const char*, float>{"Left", -1}),
                         [](const auto& p) { return std::string(p.param.first); });

}  // namespace
