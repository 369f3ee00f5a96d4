/*
 * Ties the name "PathFollower" to its class in the shared component registry.
 */
#include "platform/paths/components.h"

#include "platform/paths/path_follower.h"

namespace cv {

void registerPathComponents() { ComponentRegistry::instance().add<PathFollower>("PathFollower"); }

} // namespace cv
