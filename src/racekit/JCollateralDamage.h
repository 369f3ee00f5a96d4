#pragma once
// An object that flies off when something hits it hard enough: it rises a little, its
// body is set free and pushed along the hit; then it no longer reacts.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class JCollateralDamage : public cv::Behaviour {
public:
    float forceFactor = 20;
    float yOffset = 0.5f;
    float impactFactor = 5;  // relative speed a hit needs

    static void describe(cv::TypeBuilder<JCollateralDamage>& t) {
        t.field("forceFactor", &JCollateralDamage::forceFactor)
            .field("yOffset", &JCollateralDamage::yOffset)
            .field("impactFactor", &JCollateralDamage::impactFactor);
    }
    void onContact(const cv::Collision& collision) override;
};
