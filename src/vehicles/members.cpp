// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context; the values of the scene's vehicles are read from
// the first vehicle of each kind ("none" without one).
#include "vehicles/members.h"

#include <cstdio>
#include <functional>
#include <string>

#include "engine/scene/engine.h"
#include "state/shared_context.h"
#include "vehicles/CarControllerV2.h"
#include "vehicles/moto.h"
#include "vehicles/player.h"

// These statics belong to the process, not to a scene object, so opening another scene does not
// put them back to these values.
bool CarControllerV2::Iscrashed = false;
// Starts at 1 because player::onGui counts the views 1, 2, 3 and back to 1.
int player::camview = 1;
cv::vec3 player::drivepos{0.0f};
// The identity rotation, with w first; player overwrites it in each physics step that is not
// parked.
cv::quat player::driverrotation{1, 0, 0, 0};
float player::timeseconds = 0;
int player::currentlevel = 0;
bool player::gamepause = false;

namespace {

std::string flag(bool v) { return v ? "true" : "false"; }

// %g keeps six significant digits and drops trailing zeros: 12.50 prints as "12.5" and 1234567 as
// "1.23457e+06". Either form fits the buffer with room to spare.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// A value of the first vehicle of type T in the running engine's scene.
template <class T>
void addVehicleValue(cv::NamedValues& t, const std::string& name, std::function<std::string(const T&)> read) {
    // The getter captures read by value because it runs after this function has returned. The
    // vehicle is looked up at each read, so no pointer to it outlives its scene. The last callback
    // is empty, since there is no class-wide value here to put back.
    t.addReadOnly(
        name,
        [read] {
            // exists() is tested before current(), so a read with no engine gives "none" just as a
            // scene without the vehicle does.
            const T* vehicle = cv::Engine::exists() ? cv::Engine::current().world().findObjectOfType<T>() : nullptr;
            return vehicle ? read(*vehicle) : std::string("none");
        },
        [] {});
}

}  // namespace

void registerVehiclesMembers() {
    cv::NamedValues& t = sharedcontext::table();
    t.add("CarControllerV2.Iscrashed", &CarControllerV2::Iscrashed);
    using Car = CarControllerV2;
    // The type is named explicitly because the compiler cannot deduce T from a lambda passed as a
    // std::function.
    addVehicleValue<Car>(t, "CarControllerV2.Speed", [](const Car& c) { return number(c.Speed); });
    addVehicleValue<Car>(t, "CarControllerV2.CurrentGear", [](const Car& c) { return std::to_string(c.CurrentGear); });
    addVehicleValue<Car>(t, "CarControllerV2.EngineRPM", [](const Car& c) { return number(c.EngineRPM); });
    addVehicleValue<Car>(t, "CarControllerV2.FuelLeft", [](const Car& c) { return number(c.fuelLeft()); });
    addVehicleValue<Car>(t, "CarControllerV2.motorInput", [](const Car& c) { return number(c.motorInput); });
    addVehicleValue<Car>(t, "CarControllerV2.steerInput", [](const Car& c) { return number(c.steerInput); });
    addVehicleValue<Car>(t, "CarControllerV2.steeringWheelsteerAngle",
                         [](const Car& c) { return number(c.steeringWheelsteerAngle); });
    addVehicleValue<Car>(t, "CarControllerV2.mobileController", [](const Car& c) { return flag(c.mobileController); });
    addVehicleValue<Car>(t, "CarControllerV2.count", [](const Car& c) { return std::to_string(c.count); });
    addVehicleValue<Car>(t, "CarControllerV2.parked", [](const Car& c) { return flag(c.parked()); });

    t.add("player.camview", &player::camview);
    t.add("player.currentlevel", &player::currentlevel);
    t.add("player.timeseconds", &player::timeseconds);
    t.add("player.gamepause", &player::gamepause);
    // A vector needs its own text, three numbers parted by spaces such as "1.5 0 -20". The second
    // callback restores the start value, the zero vector.
    t.addReadOnly(
        "player.drivepos",
        [] {
            const cv::vec3& p = player::drivepos;
            return number(p.x) + " " + number(p.y) + " " + number(p.z);
        },
        [] { player::drivepos = cv::vec3(0.0f); });
    addVehicleValue<player>(t, "player.currentgear", [](const player& p) { return std::to_string(p.currentgear); });
    addVehicleValue<player>(t, "player.engrpm", [](const player& p) { return number(p.engrpm); });
    addVehicleValue<player>(t, "player.accel", [](const player& p) { return number(p.accel); });
    addVehicleValue<player>(t, "player.levelfail", [](const player& p) { return flag(p.levelfail); });
    addVehicleValue<player>(t, "player.levelcomplete", [](const player& p) { return flag(p.levelcomplete); });
    addVehicleValue<player>(t, "player.parked", [](const player& p) { return flag(p.parked()); });

    addVehicleValue<moto>(t, "moto.CurSpeed", [](const moto& m) { return number(m.CurSpeed); });
    addVehicleValue<moto>(t, "moto.SteerAngle", [](const moto& m) { return number(m.SteerAngle); });
    addVehicleValue<moto>(t, "moto.parked", [](const moto& m) { return flag(m.parked()); });
}
