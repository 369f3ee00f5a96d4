// The data names of the engine's paths room: the component type data files name, beside the
// class that runs it (its fields are listed by its describe()).
#include "engine/paths/components.h"

#include "engine/paths/path_follower.h"

namespace cv {

void registerPathComponents() { ComponentRegistry::instance().add<PathFollower>("PathFollower"); }

}  // namespace cv
