#pragma once
// Why a run failed, in the player's words. The rule that ends a run names its reason here;
// the first reason named in a run holds (once a run has failed, later rules only repeat the
// failure). FailReasonLabel shows it on the in-level fail page and on the level failed screen.
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/gui/gui_style.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace failreason {

void clear();  // a new run begins
void name(std::string_view reason);
const std::string& current();  // empty while the run has not failed

// The reasons, one per rule that ends a run.
inline constexpr std::string_view timeUp = "THE CLOCK RAN OUT";
inline constexpr std::string_view leftTheRoad = "THE TRUCK LEFT THE ROAD";
inline constexpr std::string_view ontoTheGrass = "THE TRUCK DROVE ONTO THE GRASS";
inline constexpr std::string_view loadOnTheRoad = "THE LOAD TOUCHED THE ROAD";
inline constexpr std::string_view loadOnTheGround = "THE LOAD FELL TO THE GROUND";
inline constexpr std::string_view overTheEnd = "THE TRUCK WENT OVER THE END";
inline constexpr std::string_view noGoodsAtTheGate = "NO GOODS REACHED THE GATE";
inline constexpr std::string_view hitRoadBlock = "THE TRUCK HIT THE ROAD BLOCK";
// The goods rule: every goods item of the run fell off ("ALL 3 GOODS FELL OFF").
std::string goodsLost(int armedGoods);
// At the gate with too few: "3 OF 8 GOODS ARRIVED, 4 NEEDED".
std::string tooFewGoods(int goods, int armedGoods, int minimum);
// A touch of traffic: a runaway cart (an object named "obstacle") or a car.
std::string_view hitTraffic(std::string_view otherName);

}  // namespace failreason

// Draws the run's reason, centred in a dark band, in an area given in shares of the 16:10
// page (x, y from its top-left corner, width, height); the text shrinks to fit the band.
class FailReasonLabel : public cv::Behaviour {
public:
    cv::vec4 area{0.25f, 0.4f, 0.5f, 0.06f};

    static void describe(cv::TypeBuilder<FailReasonLabel>& t) { t.field("area", &FailReasonLabel::area); }

    void onStart() override;
    void onGui() override;

private:
    cv::GuiStyle style_;
    std::string shown_;  // the text the size was fitted to
    int fittedHeight_ = 0;
};
