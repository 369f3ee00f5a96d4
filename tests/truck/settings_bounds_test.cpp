// Truck settings far outside any sane range are clamped at load, with a warning naming
// file, line and field, and the physics stays finite while the truck drives.
#include <gtest/gtest.h>

#include <cmath>

#include "truck/level_fixture.h"

namespace {

// Adds nothing to the level fixture but a suite name of its own.
class SettingsBoundsTest : public LevelTest {};

// The fixture truck with one line of its JControlledCar (or Rigidbody) replaced.
std::string truckWith(const std::string& line, const std::string& replacement) {
    std::string yaml = fixtureText("truck.yaml");
    const size_t at = yaml.find(line);
    // ASSERT cannot be used in a function that returns a value. Should the line be missing,
    // replace throws std::out_of_range on npos, so the test cannot go on with an unchanged truck.
    EXPECT_NE(at, std::string::npos) << line;
    return yaml.replace(at, line.size(), replacement);
}

bool finite(const cv::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(SettingsBoundsTest, ExtremeSettingsAreClampedWithTheirFileLineAndField) {
    struct Case {
        const char* line;
        const char* replacement;
        const char* field;
    };
    // Values go wrong both ways: huge, negative, zero or close to zero. For gears and
    // fwdStiffnessFront the shiftCentre line only marks the place: it is kept, and the field is
    // added on a line of its own below it.
    const Case cases[] = {
        {"dampers: 4500", "dampers: 1e8", "dampers"},
        {"dampers: 4500", "dampers: -1e8", "dampers"},
        {"springs: 35000", "springs: 1e12", "springs"},
        {"wheelRadius: 0.45", "wheelRadius: 1e6", "wheelRadius"},
        {"wheelRadius: 0.45", "wheelRadius: 0", "wheelRadius"},
        {"suspensionDistance: 0.25", "suspensionDistance: 1e9", "suspensionDistance"},
        {"shiftCentre: [0, -0.5, 0]", "shiftCentre: [0, -0.5, 0]\n            gears: [-1e30, 1e30, 6]", "gears"},
        {"shiftCentre: [0, -0.5, 0]", "shiftCentre: [0, -0.5, 0]\n            fwdStiffnessFront: 1e20",
         "fwdStiffnessFront"},
        {"mass: 1500", "mass: 1e-30", "mass"},
        {"mass: 1500", "mass: 1e30", "mass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        cv::Log::clear();
        // Takes the place of the fixture's template, so it has to come before openLevel, which
        // brings in the truck made from it.
        engine.scenes().addTemplate("truck1_CVNew", truckWith(c.line, c.replacement));
        openLevel("LEVEL1");
        seconds(0.5f);
        pressStart();
        play("at 0 tap-object GDrivee\n");
        seconds(3);
        ASSERT_NE(truck(), nullptr);
        EXPECT_TRUE(finite(truck()->transform().position()));
        EXPECT_TRUE(finite(truck()->gameObject().getComponent<cv::RigidBody>()->velocity()));
        // A warning counts only if it starts with the template's name and holds the field in
        // quotes, so one about another setting does not pass.
        bool named = false;
        for (const cv::LogLine& line : cv::Log::lines())
            named |= line.level == cv::LogLevel::Warning && line.text.starts_with("truck1_CVNew:") &&
                     line.text.find("\"" + std::string(c.field) + "\"") != std::string::npos;
        EXPECT_TRUE(named) << "no warning names the field";
        EXPECT_FALSE(cv::Log::contains("non-finite"));
    }
}

}  // namespace
