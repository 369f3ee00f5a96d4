#include "screens/components.h"

#include "platform/scene/component_registry.h"

// Each screen script adds its line here as it lands.
void registerScreenComponents() {}
