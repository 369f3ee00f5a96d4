#include "engine/paths/components.h"

#include "engine/paths/path_follower.h"

namespace cv {

void registerPathComponents() { ComponentRegistry::instance().add<PathFollower>("PathFollower"); }

} // namespace cv
