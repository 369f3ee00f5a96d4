#pragma once
// The gear lever.
#include "platform/scene/component.h"

class changetexture : public cv::Behaviour {
public:
    static bool swipegear;  // reverse selected
};
