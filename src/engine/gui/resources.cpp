/*
 * Builds a resource's file path under the running engine's content folder, or under the
 * compiled-in CV_CONTENT_DIR when none is set.
 */
#include "engine/gui/resources.h"

#include "engine/scene/engine.h"

namespace cv {

std::string contentPath(std::string_view folder, std::string_view file) {
    std::string root = CV_CONTENT_DIR;
    if (Engine::exists() && !Engine::current().scenes().contentDir().empty())
        root = Engine::current().scenes().contentDir();
    return root + "/" + std::string(folder) + "/" + std::string(file);
}

} // namespace cv
