#include "truck/goods_readout.h"

#include "base/screen_units.h"
#include "controls/PlayAreaGUIContr.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_system.h"
#include "state/level_rules.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

using namespace screenunits;

std::string GoodsReadout::text(int goods, int minimum) {
    return "GOODS " + std::to_string(goods) + " / " + std::to_string(minimum);
}

void GoodsReadout::onStart() {
    style_.font = cv::Fonts::find("verdana");
    style_.bold = true;
}

void GoodsReadout::onGui() {
    const int level = JControlledCar::currentlevel;
    if (!JControlledCar::started || !levelrules::isLevel(level)) return;
    const PlayAreaGUIContr* controller = PlayAreaGUIContr::myScript.get();
    if (controller && controller->Is_Paused) return;
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (!gui) return;
    const int goods = selectlevel::goodscount;
    const int minimum = levelrules::of(level).mingoods;
    // The text is made again only when a number changes, so frames allocate nothing.
    if (goods != shownGoods_ || minimum != shownMinimum_) {
        text_ = text(goods, minimum);
        shownGoods_ = goods;
        shownMinimum_ = minimum;
    }
    style_.fontSize = H() / 34;
    style_.textColor = goods > minimum    ? cv::vec4(1, 1, 1, 1)
                       : goods == minimum ? cv::vec4(1, 0.75f, 0.2f, 1)
                                          : cv::vec4(1, 0.3f, 0.25f, 1);
    // Right of the clock's backdrop, on the same line as the clock, across the 16:10 page as the clock is.
    gui->label({pageLeft() + Pover(1.6f), Hdiv(22), Pdiv(4), Hdiv(12)}, text_, style_);
}
