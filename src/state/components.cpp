#include "state/components.h"

#include "engine/scene/component_registry.h"
#include "state/Loading.h"

void registerStateComponents() { cv::ComponentRegistry::instance().add<Loading>("Loading"); }
