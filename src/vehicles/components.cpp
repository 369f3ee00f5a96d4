// The data names of the vehicles room: the component types its scenes and templates name,
// each beside the class that runs it (the fields of each are listed by its describe()): the
// test-drive car controllers, the motorbike and their helpers.
#include "vehicles/components.h"

#include "engine/scene/component_registry.h"
#include "vehicles/AntiRollBar.h"
#include "vehicles/CarControllerV2.h"
#include "vehicles/TestDrive.h"
#include "vehicles/moto.h"
#include "vehicles/player.h"
#include "vehicles/wheelalign.h"

void registerVehiclesComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<CarControllerV2>("CarControllerV2");
    r.add<TestDrive>("TestDrive");
    r.add<player>("player");
    r.add<moto>("moto");
    r.add<AntiRollBar>("AntiRollBar");
    r.add<wheelalign>("wheelalign");
}
