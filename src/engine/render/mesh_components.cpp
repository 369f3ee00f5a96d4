/*
 * Gives a scene object its mesh on demand: a road is built for this component alone, while other
 * names come from the shared cache.
 */
#include "engine/render/mesh_components.h"

#include "engine/core/log.h"
#include "engine/render/mesh_library.h"
#include "engine/scene/game_object.h"

namespace cv {

const std::shared_ptr<const Mesh>& MeshFilter::sharedMesh() {
    if (!built_) {
        // Set before building, so a road that fails is logged once and not at each call; rebuild()
        // clears it.
        built_ = true;
        if (mesh == "road") {
            Mesh road = makeRoadStrip(points, width);
            if (road.indices.empty())
                Log::error("road \"" + gameObject().name() + "\" needs two or more points and a width above 0");
            mesh_ = std::make_shared<const Mesh>(shaded(std::move(road), shading));
        } else {
            mesh_ = cv::sharedMesh(mesh, segments, shading);
        }
    }
    return mesh_;
}

}  // namespace cv
