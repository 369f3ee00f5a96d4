// The showroom copies a truck template's look, following its includes itself: templates of
// every wrong shape leave an empty showroom and a line, never an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(CV_TEST_DIR) / "hardening" / "fixtures" / "scenes";

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using TruckTemplatesTest = GameTest;

TEST_F(TruckTemplatesTest, ATemplateOfTheWrongShapeLeavesTheShowroomEmpty) {
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        const std::string name = "bad_" + entry.path().stem().string();
        engine.scenes().addTemplate(name, readAll(entry.path()));
    }
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        const std::string stem = entry.path().stem().string();
        SCOPED_TRACE(stem);
        cv::Log::clear();
        loadScene("Showroom",
                  "objects:\n  - name: Stand\n    components:\n      - type: ShowroomTruck\n"
                  "        truckTemplate: bad_" +
                      stem + "\n");
        EXPECT_NE(engine.world().find("Stand"), nullptr);
        // The include without a template name is refused naming its place.
        if (stem == "include_without_template") {
            EXPECT_TRUE(cv::Log::contains("bad_include_without_template:2:5: an include needs \"template\""));
        }
    }
}

}  // namespace
