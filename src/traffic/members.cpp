// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context.
#include "traffic/members.h"

#include "state/shared_context.h"
#include "traffic/TriggerAI.h"
#include "traffic/WayPointsScript_R.h"
#include "traffic/wpobstacle.h"

cv::Ref<TriggerAI> TriggerAI::myScript;
cv::Ref<WayPointsScript_R> WayPointsScript_R::myScript;
bool WayPointsScript_R::tyrestop = false;
bool wpobstacle::tyrestop = false;

void registerTrafficMembers() {
    cv::NamedValues& t = sharedcontext::table();
    t.add("WayPointsScript_R.tyrestop", &WayPointsScript_R::tyrestop);
    t.add("wpobstacle.tyrestop", &wpobstacle::tyrestop);
    sharedcontext::addHandle("TriggerAI.myScript", &TriggerAI::myScript);
    sharedcontext::addHandle("WayPointsScript_R.myScript", &WayPointsScript_R::myScript);
}
