#include "vehicles/components.h"

#include "platform/scene/component_registry.h"

// Each script of this folder adds its line here as it lands, as in truck/components.cpp.
void registerVehiclesComponents() {}
