#pragma once
// A landmine: when the truck touches it, the mine disappears and its blast shows in its place.
// The mine itself fails nothing.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"

class Landmite : public cv::Behaviour {
public:
    // Hidden until the mine goes off; a blast that has played out may remove itself.
    cv::Ref<cv::GameObject> blastEffect;

    static void describe(cv::TypeBuilder<Landmite>& t) { t.field("blastEffect", &Landmite::blastEffect); }
    void onContact(const cv::Collision& collision) override;

private:
    bool blasted_ = false;
};
