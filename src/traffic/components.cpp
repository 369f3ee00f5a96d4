#include "traffic/components.h"

#include "engine/scene/component_registry.h"
#include "traffic/TriggerAI.h"
#include "traffic/WayPointsScript_R.h"
#include "traffic/wpobstacle.h"

void registerTrafficComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<TriggerAI>("TriggerAI");
    r.add<WayPointsScript_R>("WayPointsScript_R");
    r.add<wpobstacle>("wpobstacle");
    r.add<tyrerotate>("tyrerotate");
}
