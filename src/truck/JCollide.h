#pragma once
// An end marker with a contact effect: a touch of anything tagged "end" fails the level two
// seconds of real time later (also while the game clock stands still), and every contact
// point of handleMe gets a copy of the effect object (a scene object, usually kept hidden).
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class JCollide : public cv::Behaviour {
public:
    cv::Collider* handleMe = nullptr;
    cv::Ref<cv::GameObject> effect;  // copied, shown, at each contact point of handleMe

    static void describe(cv::TypeBuilder<JCollide>& t) {
        t.field("handleMe", &JCollide::handleMe).field("effect", &JCollide::effect);
    }
    void onContact(const cv::Collision& collision) override;

private:
    cv::Routine failLater();
};
