#include "engine/scene/components.h"

#include "engine/scene/camera.h"

namespace cv {

void registerSceneComponents() { ComponentRegistry::instance().add<Camera>("Camera"); }

} // namespace cv
