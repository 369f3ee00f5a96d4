#pragma once
// The sound button: a press that begins and ends on it mutes or unmutes the game. The choice
// is remembered in the stored progress ("SoundOn", 1 or 0) and holds from the game's start
// and in every later level, so a muted game stays muted after a restart.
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

    // The remembered choice: on unless a mute was stored.
    static bool rememberedSound();
    // Sound takes the remembered choice and the listener follows it (at the game's start).
    static void recallSound();
};
