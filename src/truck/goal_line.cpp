/*
 * Shows the goal sentence while the JControlledCar on the same object has showStart set. onStart
 * builds the sentence once from the level's minimum, the goods count and the time limit, so
 * selectlevel must hold this run's values by then, and later losses do not change the text. onGui
 * refits the font only when the screen height changes.
 */
#include "truck/goal_line.h"

#include <cstdio>

#include "base/screen_units.h"
#include "engine/gui/font.h"
#include "engine/gui/gui_system.h"
#include "engine/gui/texture.h"
#include "state/selectlevel.h"
#include "truck/JControlledCar.h"

using namespace screenunits;

std::string GoalLine::text(int minimum, int goods, int seconds) {
    char limit[16];
    // 125 seconds gives 2:05; the seconds are padded to two digits, the minutes are not.
    std::snprintf(limit, sizeof limit, "%d:%02d", seconds / 60, seconds % 60);
    return "DELIVER AT LEAST " + std::to_string(minimum) + " OF " + std::to_string(goods) +
           " GOODS TO THE GREEN GATE IN " + limit;
}

void GoalLine::onStart() {
    style_.font = cv::Fonts::find("verdana");
    style_.bold = true;
    style_.alignment = cv::TextAnchor::MiddleCenter;
    style_.background = &cv::Textures::solid("goalBand", 4, 4, {0.08f, 0.05f, 0.1f, 0.72f});
    const int level = JControlledCar::currentlevel;
    // Levels count from 1 and the table from 0. For any other level the text stays empty, and
    // onGui then draws nothing.
    if (selectlevel::isLevel(level))
        text_ = text(selectlevel::mingoods[static_cast<size_t>(level - 1)], selectlevel::goodscount,
                     selectlevel::qvmaxtime);
}

void GoalLine::onGui() {
    const JControlledCar* truck = gameObject().getComponent<JControlledCar>();
    cv::GuiSystem* gui = cv::GuiSystem::current();
    if (text_.empty() || !truck || !truck->showStart || !gui) return;
    // A band across the middle of the 16:10 page, above the Start button (drawn from H / 1.5).
    const float pageWidth = static_cast<float>(pageW());
    const cv::GuiRect rect{pageLeft() + pageWidth * 0.1f, Hover(1.5f) - Hdiv(10), pageWidth * 0.8f, Hdiv(14)};
    if (fittedHeight_ != H()) {
        fittedHeight_ = H();
        style_.fontSize = static_cast<int>(rect.height * 0.6f);
        while (style_.fontSize > 8 && gui->textSize(text_, style_).x > rect.width * 0.94f) --style_.fontSize;
    }
    gui->label(rect, text_, style_);
}
