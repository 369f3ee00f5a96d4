// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context; the values of the scene's vehicles are read from
// the first vehicle of each kind ("none" without one).
#include "vehicles/members.h"

#include <cstdio>
#include <functional>
#include <string>

#include "platform/scene/engine.h"
#include "state/shared_context.h"
#include "vehicles/CarControllerV2.h"

bool CarControllerV2::Iscrashed = false;

namespace {

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// A value of the first vehicle of type T in the running engine's scene.
template <class T>
void addVehicleValue(cv::NamedValues& t, const std::string& name, std::function<std::string(const T&)> read) {
    t.addReadOnly(
        name,
        [read] {
            const T* vehicle = cv::Engine::exists() ? cv::Engine::current().world().findObjectOfType<T>() : nullptr;
            return vehicle ? read(*vehicle) : std::string("none");
        },
        [] {});
}

} // namespace

void registerVehiclesMembers() {
    cv::NamedValues& t = sharedcontext::table();
    t.add("CarControllerV2.Iscrashed", &CarControllerV2::Iscrashed);
    using Car = CarControllerV2;
    addVehicleValue<Car>(t, "CarControllerV2.Speed", [](const Car& c) { return number(c.Speed); });
    addVehicleValue<Car>(t, "CarControllerV2.CurrentGear", [](const Car& c) { return std::to_string(c.CurrentGear); });
    addVehicleValue<Car>(t, "CarControllerV2.EngineRPM", [](const Car& c) { return number(c.EngineRPM); });
    addVehicleValue<Car>(t, "CarControllerV2.FuelLeft", [](const Car& c) { return number(c.fuelLeft()); });
    addVehicleValue<Car>(t, "CarControllerV2.motorInput", [](const Car& c) { return number(c.motorInput); });
    addVehicleValue<Car>(t, "CarControllerV2.steerInput", [](const Car& c) { return number(c.steerInput); });
    addVehicleValue<Car>(t, "CarControllerV2.steeringWheelsteerAngle", [](const Car& c) { return number(c.steeringWheelsteerAngle); });
    addVehicleValue<Car>(t, "CarControllerV2.mobileController", [](const Car& c) { return std::string(c.mobileController ? "true" : "false"); });
    addVehicleValue<Car>(t, "CarControllerV2.count", [](const Car& c) { return std::to_string(c.count); });
    addVehicleValue<Car>(t, "CarControllerV2.parked", [](const Car& c) { return std::string(c.parked() ? "true" : "false"); });
}
