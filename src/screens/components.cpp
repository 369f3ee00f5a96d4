#include "screens/components.h"

#include "platform/scene/component_registry.h"
#include "screens/LevelSelection_GUi.h"
#include "screens/selectlevelPicker.h"
#include "screens/worldselection.h"

// Each screen script adds its line here as it lands.
void registerScreenComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<selectlevelPicker>("selectlevel");
    r.add<worldselection>("worldselection");
    r.add<LevelSelection_GUi>("LevelSelection_GUi");
}
