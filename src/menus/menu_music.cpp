/*
 * Keeps one looping music object playing across scene loads while at least one MenuMusic exists.
 * Each instance raises g_wanted when created and lowers it when destroyed, and the player removes
 * itself on the first update that finds the count at zero.
 */
#include "menus/menu_music.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace {

int g_wanted = 0;

// Plays the loop until no scene wants it.
class MenuMusicPlayer : public cv::Behaviour {
public:
    void onUpdate() override {
        if (MenuMusic::wanted() == 0) world().destroy(gameObject());
    }
};

cv::Ref<cv::GameObject> g_player;

}  // namespace

int MenuMusic::wanted() { return g_wanted; }

void MenuMusic::onCreate() { ++g_wanted; }

void MenuMusic::onDestroy() { --g_wanted; }

void MenuMusic::onStart() {
    // While a player is running, a further starter leaves it alone, so that starter's own volume
    // has no effect.
    if (!starts || g_player) return;
    cv::GameObject& player = world().createObject("menu music");
    // Without this the player would go with the scene that made it, and the music would break off
    // at each change of page.
    world().keepAcrossLoads(player);
    auto& source = player.addComponent<cv::AudioSource>();
    source.clip = "menu_music";
    source.loop = true;
    source.spatial = false;
    source.volume = volume;
    player.addComponent<MenuMusicPlayer>();
    source.play();
    g_player = &player;
}
