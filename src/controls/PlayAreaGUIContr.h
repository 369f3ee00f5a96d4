#pragma once
// The play-area controller: shows and hides the driving controls.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class PlayAreaGUIContr : public cv::Behaviour {
public:
    static cv::Ref<PlayAreaGUIContr> myScript;
};
