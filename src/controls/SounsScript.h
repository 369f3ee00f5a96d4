#pragma once
// The scene's click-sound holder.
#include "base/button_click.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"

class SounsScript : public cv::Behaviour, public ClickSound {
public:
    cv::GameObject* Sound_Button = nullptr;  // the object whose audio source plays the click

    static void describe(cv::TypeBuilder<SounsScript>& t) { t.field("Sound_Button", &SounsScript::Sound_Button); }

    void onStart() override { myscript = this; }

    // Plays the click on Sound_Button's audio source (logged and skipped when there is none).
    void playClick() override;

    static cv::Ref<SounsScript> myscript;
};
