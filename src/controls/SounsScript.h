#pragma once
// The scene's click-sound holder.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class SounsScript : public cv::Behaviour {
public:
    static cv::Ref<SounsScript> myscript;
};
