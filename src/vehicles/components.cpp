#include "vehicles/components.h"

#include "platform/scene/component_registry.h"
#include "vehicles/CarControllerV2.h"
#include "vehicles/TestDrive.h"

void registerVehiclesComponents() {
    cv::ComponentRegistry& r = cv::ComponentRegistry::instance();
    r.add<CarControllerV2>("CarControllerV2");
    r.add<TestDrive>("TestDrive");
}
