// The data names of the truck room: the component types its scenes and templates name, each
// beside the class that runs it (the fields of each are listed by its describe()): the player
// truck, its cargo and hazard scripts, the follow camera and the in-level readouts.
#include "truck/components.h"

#include "engine/scene/component_registry.h"
#include "truck/Drag2.h"
#include "truck/GoodsTrigger.h"
#include "truck/JCollide.h"
#include "truck/JControlledCar.h"
#include "truck/Landmite.h"
#include "truck/Objhit.h"
#include "truck/SceneNameLog.h"
#include "truck/OverEnd.h"
#include "truck/moveCarNow.h"
#include "truck/newsmoothfollow.h"
#include "truck/fail_reason.h"
#include "truck/goal_line.h"
#include "truck/goods_readout.h"
#include "truck/smooth.h"
#include "truck/speed_readout.h"
#include "truck/truck_effects.h"

void registerTruckComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<JControlledCar>("JControlledCar");
    r.add<Objhit>("Objhit");
    r.add<Drag2>("Drag2");
    r.add<GoodsTrigger>("GoodsTrigger");
    r.add<OverEnd>("OverEnd");
    r.add<JCollide>("JCollide");
    r.add<Landmite>("Landmite");
    r.add<moveCarNow>("moveCarNow");
    r.add<newsmoothfollow>("newsmoothfollow");
    r.add<smooth>("smooth");
    r.add<SceneNameLog>("SceneNameLog");
    r.add<GoodsReadout>("GoodsReadout");
    r.add<FailReasonLabel>("FailReasonLabel");
    r.add<SpeedReadout>("SpeedReadout");
    r.add<GoalLine>("GoalLine");
    r.add<TruckEffects>("TruckEffects");
}
