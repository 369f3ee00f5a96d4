#include "screens/components.h"

#include "engine/scene/component_registry.h"
#include "screens/GameWin.h"
#include "screens/LevelSelection_GUi.h"
#include "screens/Levelcomplete.h"
#include "screens/gameWin.h"
#include "screens/levelfail.h"
#include "screens/pausescreen.h"
#include "screens/selectlevelPicker.h"
#include "screens/worldselection.h"

void registerScreenComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<Levelcomplete>("Levelcomplete");
    r.add<levelfail>("levelfail");
    r.add<gameWin>("gameWin");
    r.add<GameWin>("GameWin");
    r.add<pausescreen>("pausescreen");
    r.add<selectlevelPicker>("selectlevel");
    r.add<worldselection>("worldselection");
    r.add<LevelSelection_GUi>("LevelSelection_GUi");
}
