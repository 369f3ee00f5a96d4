/*
 * Adds the camera type to the shared registry under the name data files use.
 */
#include "platform/scene/components.h"

#include "platform/scene/camera.h"

namespace cv {

void registerSceneComponents() { ComponentRegistry::instance().add<Camera>("Camera"); }

} // namespace cv
