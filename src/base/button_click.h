#pragma once
// The shared click sound, played as the first step of a button's action on the screens
// that give audible feedback; without a click-sound holder in the scene it logs and the
// action goes on.
//
// The holder (SounsScript.myscript) belongs to the controls room, above this one, so the
// controls room hands in how to read it when it registers (setClickSound).
#include <string_view>

class ClickSound {
public:
    virtual void playClick() = 0;

protected:
    ~ClickSound() = default;
};

// Reads the scene's click-sound holder; returns null when there is none.
using ClickSoundReader = ClickSound* (*)();
void setClickSound(ClickSoundReader reader);

void playButtonClick(std::string_view script);
