// Where the sky can show: above the horizon line of the view, and a little below it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/sky.h"

namespace {

TEST(SkyTest, TheSkyIsDrawnDownToJustBelowTheHorizon) {
    struct Case {
        const char* what;
        float pitchDegrees, rollDegrees;
        int lowest, highest;  // the lowest sky row of a 200-row view lies between these
    };
    const Case table[] = {
        {"level view: the horizon across the middle", 0, 0, 85, 95},
        {"looking up: the horizon low in the view", 20, 0, 0, 40},
        {"looking steeply down: no sky", -50, 0, 200, 200},
        {"upside down: the sky everywhere it may be", 0, 180, 0, 0},
    };
    const glm::vec3 eye(0, 3, 0);
    for (const Case& c : table) {
        const glm::vec3 forward(0, std::sin(glm::radians(c.pitchDegrees)), -std::cos(glm::radians(c.pitchDegrees)));
        const glm::vec3 up =
            glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(c.rollDegrees), forward) * glm::vec4(0, 1, 0, 0));
        const glm::mat4 viewProj =
            glm::perspective(glm::radians(60.0f), 1.6f, 0.3f, 1000.0f) * glm::lookAt(eye, eye + forward, up);
        const int row = cv::Sky::lowestSkyRow(viewProj, eye, 200);
        EXPECT_GE(row, c.lowest) << c.what;
        EXPECT_LE(row, c.highest) << c.what;
    }
}

}  // namespace
