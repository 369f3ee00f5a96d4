#pragma once
// A landmine: when the truck touches it, the mine disappears and its blast shows in its place.
// The mine itself fails nothing.
#include "platform/scene/component.h"
#include "platform/scene/component_registry.h"

class Landmite : public cv::Behaviour {
public:
    cv::GameObject* blastEffect = nullptr;  // hidden until the mine goes off

    static void describe(cv::TypeBuilder<Landmite>& t) { t.field("blastEffect", &Landmite::blastEffect); }
    void onContact(const cv::Collision& collision) override;
};
