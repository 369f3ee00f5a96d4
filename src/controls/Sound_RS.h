#pragma once
// The sound button: a press that begins and ends on it mutes or unmutes the game.
#include "engine/gui/gui_texture.h"
#include "engine/scene/component.h"

class Sound_RS : public cv::Behaviour {
public:
    cv::GuiTexture* Sound_Btn = nullptr;
    const cv::Texture* Sound_Off_Texture = nullptr;
    const cv::Texture* Sound_On_Texture = nullptr;
    bool Is_SoundBtn = false;  // the current press began on the button

    static void describe(cv::TypeBuilder<Sound_RS>& t) {
        t.field("Sound_Btn", &Sound_RS::Sound_Btn)
            .field("Sound_Off_Texture", &Sound_RS::Sound_Off_Texture)
            .field("Sound_On_Texture", &Sound_RS::Sound_On_Texture);
    }

    void onStart() override;
    void onUpdate() override;

    static bool Sound;  // sound on (true) or muted (false)
};
