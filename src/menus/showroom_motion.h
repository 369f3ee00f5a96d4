#pragma once
// Showroom and scenery motion: each frame the object turns by a fixed number of degrees
// about its own axes (so the speed follows the frame rate).
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

// Turns by `degrees` (Euler x, y, z) each frame.
class FrameTurn : public cv::Behaviour {
public:
    void onUpdate() override;

protected:
    explicit FrameTurn(cv::vec3 degrees) : degrees_(degrees) {}
    cv::vec3 degrees_;
};

class Rotate : public FrameTurn {
public:
    Rotate() : FrameTurn({5, 0, 0}) {}
};
class Rotate1 : public FrameTurn {
public:
    Rotate1() : FrameTurn({0, 0, 5}) {}
};
class TyreLeft : public FrameTurn {
public:
    TyreLeft() : FrameTurn({5, 0, 0}) {}
};
class FrontRight : public FrameTurn {
public:
    FrontRight() : FrameTurn({5, 0, 0}) {}
};
class TyreRotate1 : public FrameTurn {
public:
    TyreRotate1() : FrameTurn({0.3f, 0, 0}) {}
};

class carRevolveAnim : public FrameTurn {
public:
    float y = 0;
    float z = 0;

    static void describe(cv::TypeBuilder<carRevolveAnim>& t) {
        t.field("y", &carRevolveAnim::y).field("z", &carRevolveAnim::z);
    }

    carRevolveAnim() : FrameTurn({0, 0, 0}) {}
    void onUpdate() override;
};

// Scrolls the picture of its object's renderer at AnimationSpeed repeats a second of game
// time: along v when `front` is set (backwards with `backward`), else along u (to the left
// with `ToLeft`). Our renderers carry one material, so indexValue must be 0.
class ArrowPanelAnimation : public cv::Behaviour {
public:
    float AnimationSpeed = 1;
    bool front = false;
    bool backward = false;
    bool ToLeft = false;
    int indexValue = 0;

    static void describe(cv::TypeBuilder<ArrowPanelAnimation>& t) {
        t.field("AnimationSpeed", &ArrowPanelAnimation::AnimationSpeed)
            .field("front", &ArrowPanelAnimation::front)
            .field("backward", &ArrowPanelAnimation::backward)
            .field("ToLeft", &ArrowPanelAnimation::ToLeft)
            .field("indexValue", &ArrowPanelAnimation::indexValue);
    }

    void onFixedUpdate() override;

private:
    bool reported_ = false;  // a missing renderer or material is logged once
};
