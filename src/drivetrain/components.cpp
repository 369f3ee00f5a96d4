#include "drivetrain/components.h"

#include "drivetrain/JCar.h"
#include "engine/scene/component_registry.h"

void registerDrivetrainComponents() { cv::ComponentRegistry::instance().add<JCar>("JCar"); }
