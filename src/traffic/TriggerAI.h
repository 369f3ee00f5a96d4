#pragma once
// A trigger volume on the road that wakes the parked traffic on its list when the truck's
// "Front_Trigger" collider enters it.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"

class TriggerAI : public cv::Behaviour {
public:
    bool Is_Triiger = false;
    std::vector<cv::GameObject*> AI_List;  // each carries a WayPointsScript_R

    static cv::Ref<TriggerAI> myScript;

    static void describe(cv::TypeBuilder<TriggerAI>& t) {
        t.field("Is_Triiger", &TriggerAI::Is_Triiger).field("AI_List", &TriggerAI::AI_List);
    }

    void onCreate() override;
    void onTriggerEnter(cv::Collider& other) override;
    void TriggerOn();
};
