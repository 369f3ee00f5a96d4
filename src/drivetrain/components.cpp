// The data names of the drivetrain room: the component type its templates name, beside the
// class that runs it (its fields are listed by its describe()): the car both trucks and race
// cars drive on.
#include "drivetrain/components.h"

#include "drivetrain/JCar.h"
#include "engine/scene/component_registry.h"

void registerDrivetrainComponents() { cv::ComponentRegistry::instance().add<JCar>("JCar"); }
