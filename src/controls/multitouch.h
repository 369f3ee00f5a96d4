#pragma once
// The on-screen pedals and steering buttons.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class multitouch : public cv::Behaviour {
public:
    static bool accelG;    // accelerator held
    static bool deAccelG;  // brake held
    static bool left;
    static bool right;
    static bool direct;    // no steering button held
    static bool gearG;
    static cv::Ref<cv::GameObject> controls;  // "NewPlayareabtns", the driving controls
};
