// The cargo carrier earns its place: LEVEL1's careful drive keeps every crate with the
// trucks' grip on the load, and loses them with none.
#include <regex>

#include "screens/screen_fixture.h"
#include "state/selectlevel.h"

namespace {

class CargoHoldTest : public ScreenTest {
protected:
    static std::string text(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The careful drive's taps, without its closing expectations.
    static std::string carefulTaps() {
        std::string lines;
        std::istringstream in(text(std::string(CV_TEST_DIR) + "/scenarios/level1_careful_drive.scenario"));
        for (std::string line; std::getline(in, line);)
            if (line.find("tap") != std::string::npos) lines += line + "\n";
        return lines;
    }
    int goodsAfterTheCarefulDrive() {
        selectlevel::armLevel(1);
        open("LEVEL1");
        play(carefulTaps());
        seconds(30);
        return selectlevel::goodscount;
    }
};

TEST_F(CargoHoldTest, TheCarefulDriveKeepsTheLoadOnlyWithTheBedsGrip) {
    EXPECT_EQ(goodsAfterTheCarefulDrive(), 3);
    // The five trucks share their base: take the grip off there.
    const std::string truck = text(std::string(CV_CONTENT_DIR) + "/templates/truck_base.yaml");
    engine.scenes().addTemplate(
        "truck_base", std::regex_replace(truck, std::regex("( +)camsymbol: cameraBtn"), "$&\n$1cargoHold: 0"));
    EXPECT_EQ(goodsAfterTheCarefulDrive(), 0);
}

}  // namespace
