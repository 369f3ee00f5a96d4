// The data names of the traffic room: the component types its scenes and templates name,
// each beside the class that runs it (the fields of each are listed by its describe()): the
// cars and obstacles that follow waypoints, and the triggers that release them.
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
