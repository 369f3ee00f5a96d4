// The data names of the screens room: the component types its scenes name, each beside the
// class that runs it (the fields of each are listed by its describe()): the result screens
// and the pause screen.
#include "screens/components.h"

#include "engine/scene/component_registry.h"
#include "screens/plain_game_won.h"
#include "screens/Levelcomplete.h"
#include "screens/gameWin.h"
#include "screens/levelfail.h"
#include "screens/pausescreen.h"

void registerScreenComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<Levelcomplete>("Levelcomplete");
    r.add<levelfail>("levelfail");
    r.add<gameWin>("gameWin");
    r.add<GameWin>("GameWin");
    r.add<pausescreen>("pausescreen");
}
