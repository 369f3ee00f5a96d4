// The data names of the state room: the component type its scenes name, beside the class
// that runs it: the loading scene. Its shared values are named in members.cpp.
#include "state/components.h"

#include "engine/scene/component_registry.h"
#include "state/Loading.h"

void registerStateComponents() { cv::ComponentRegistry::instance().add<Loading>("Loading"); }
