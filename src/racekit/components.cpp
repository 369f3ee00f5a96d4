// The data names of the race kit room: the component types its scenes and templates name,
// each beside the class that runs it (the fields of each are listed by its describe()): the
// race car, route recording and ghost cars, checkpoints and finish, and the dashboard.
#include "racekit/components.h"

#include "engine/scene/component_registry.h"
#include "racekit/JBestLap.h"
#include "racekit/JBird.h"
#include "racekit/JCollateralDamage.h"
#include "racekit/JDisplayDrive.h"
#include "racekit/JDisplayGear.h"
#include "racekit/JDisplayGearMode.h"
#include "racekit/JDisplayRPM.h"
#include "racekit/JDisplaySpeed.h"
#include "racekit/JFinish.h"
#include "racekit/JFlipBack.h"
#include "racekit/JGhostCar.h"
#include "racekit/JMessages.h"
#include "racekit/JPort.h"
#include "racekit/JRaceCar.h"
#include "racekit/JRecordRoute.h"
#include "racekit/JRouteFeeder.h"
#include "racekit/JShowDirection.h"
#include "racekit/JSpawnGhosts.h"
#include "racekit/JSwitchFS.h"
#include "racekit/JTeleport.h"

void registerRacekitComponents() {
    // Held by reference, so the entries go into the shared instance and not into a local copy.
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<JRecordRoute>("JRecordRoute");
    // Registered as a type of its own, as JRaceCar is below, although both derive from JCar; JCar
    // itself gets no entry here.
    r.add<JGhostCar>("JGhostCar");
    r.add<JSpawnGhosts>("JSpawnGhosts");
    r.add<JFinish>("JFinish");
    r.add<JPort>("JPort");
    r.add<JShowDirection>("JShowDirection");
    r.add<JTeleport>("JTeleport");
    r.add<JMessages>("JMessages");
    r.add<JDisplaySpeed>("JDisplaySpeed");
    r.add<JDisplayRPM>("JDisplayRPM");
    r.add<JDisplayGear>("JDisplayGear");
    r.add<JDisplayGearMode>("JDisplayGearMode");
    r.add<JDisplayDrive>("JDisplayDrive");
    r.add<JFlipBack>("JFlipBack");
    r.add<JCollateralDamage>("JCollateralDamage");
    r.add<JBird>("JBird");
    r.add<JSwitchFS>("JSwitchFS");
    r.add<JRaceCar>("JRaceCar");
    r.add<JRouteFeeder>("JRouteFeeder");
    r.add<JBestLap>("JBestLap");
}
