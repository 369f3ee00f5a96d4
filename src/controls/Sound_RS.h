#pragma once
// The sound button.
#include "platform/scene/component.h"

class Sound_RS : public cv::Behaviour {
public:
    static bool Sound;  // sound on (true) or muted (false)
};
