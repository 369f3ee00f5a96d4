/*
 * Makes the filter's mesh on first request and keeps it: a road is built from the component's own
 * points, anything else comes from the shared library.
 */
#include "platform/render/mesh_components.h"

#include "platform/core/log.h"
#include "platform/render/mesh_library.h"
#include "platform/scene/game_object.h"

namespace cv {

const std::shared_ptr<const Mesh>& MeshFilter::sharedMesh() {
    if (!built_) {
        // Set before building, so a failed road is logged once and not on every call.
        built_ = true;
        if (mesh == "road") {
            mesh_ = std::make_shared<const Mesh>(makeRoadStrip(points, width));
            if (mesh_->indices.empty())
                Log::error("road \"" + gameObject().name() + "\" needs two or more points and a width above 0");
        } else {
            mesh_ = cv::sharedMesh(mesh, segments);
        }
    }
    return mesh_;
}

} // namespace cv
