// The goods readout beside the clock, and the truck's engine note.
#include "truck/level_fixture.h"
#include "engine/gui/gui_system.h"
#include "truck/goods_readout.h"
#include "truck/truck_effects.h"

namespace {

class GoodsReadoutTest : public LevelTest {
protected:
    // The readout's text in the last GUI pass, or "" when it drew none.
    std::string shown() {
        for (const cv::GuiDrawCommand& c : engine.system<cv::GuiSystem>()->drawList())
            if (c.kind == cv::GuiDrawKind::Label && std::string(c.text).starts_with("GOODS"))
                return std::string(c.text);
        return "";
    }
};

TEST_F(GoodsReadoutTest, ShowsTheGoodsOnTheBedAgainstTheMinimumFromStartOn) {
    openLevel("LEVEL3");  // 8 goods, at least 4 at the destination
    selectlevel::armLevel(3);
    seconds(0.5f);
    ASSERT_NE(truck(), nullptr);
    truck()->gameObject().addComponent<GoodsReadout>();
    frames(1);
    EXPECT_EQ(shown(), "") << "nothing before Start";
    pressStart();
    EXPECT_EQ(shown(), "GOODS 8 / 4");
    selectlevel::goodscount = 4;
    frames(1);
    EXPECT_EQ(shown(), "GOODS 4 / 4") << "a loss shows at once";
    JControlledCar::started = false;
    frames(1);
    EXPECT_EQ(shown(), "");
}

TEST(TruckEffects, TheEngineNoteRisesWithTheRevsAndDropsAtEachShiftUp) {
    EXPECT_LT(TruckEffects::notePitch(800, 1), TruckEffects::notePitch(2600, 1));
    // Shifting up at 2700 rpm lands near 1800 rpm in the next gear: the note falls.
    EXPECT_GT(TruckEffects::notePitch(2700, 1), TruckEffects::notePitch(1800, 2));
    EXPECT_EQ(TruckEffects::notePitch(-100, 0), TruckEffects::notePitch(0, 1)) << "clamped";
    EXPECT_EQ(TruckEffects::notePitch(1e9f, 9), TruckEffects::notePitch(6000, 5));
}

}  // namespace
