// The data names of the engine's scene room: the component type data files name, beside the
// class that runs it (its fields are listed by its describe()).
#include "engine/scene/components.h"

#include "engine/scene/camera.h"

namespace cv {

void registerSceneComponents() { ComponentRegistry::instance().add<Camera>("Camera"); }

}  // namespace cv
