#pragma once
// The truck selection showroom.
#include <optional>
#include <string>

#include "platform/scene/component.h"

class SelectCar : public cv::Behaviour {
public:
    // Template of the chosen truck; none means "truck1_CVNew".
    static std::optional<std::string> selectedbike;
};
