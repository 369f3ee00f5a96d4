#pragma once
// Music under the menus. Each menu scene carries a MenuMusic; the first of them starts the
// loop on an object of its own that is kept across scene loads, so the music runs on from
// screen to screen, and that object goes (and the music stops) in the first frame of a scene
// without a MenuMusic: a level, the race track, a result screen. It is quiet under the
// clicks, and the listener's volume (the sound button's mute) silences it with the rest.
// The loading scene carries one that keeps the music on but never starts it, so a menu's
// music runs on through it while a result screen's silence stays silent.
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

class MenuMusic : public cv::Behaviour {
public:
    float volume = 0.22f;
    bool starts = true;  // false: keeps music that plays, starts none

    static void describe(cv::TypeBuilder<MenuMusic>& t) {
        t.field("volume", &MenuMusic::volume, cv::Bounds<float>{0, 1}).field("starts", &MenuMusic::starts);
    }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // The menu scenes' MenuMusic objects alive now.
    static int wanted();
};
