#pragma once
// The centre line of the course a scene was built from, on its "Course" object: where
// the road runs, for whoever needs to follow it or check what stands on it.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace cv {

class World;

class CourseLine : public Component {
public:
    std::vector<vec3> points;   // about a metre apart, start to end
    std::vector<float> widths;  // of the road at each point

    static void describe(TypeBuilder<CourseLine>& t) {
        t.field("points", &CourseLine::points).field("widths", &CourseLine::widths);
    }

    // The open scene's course, or null.
    static const CourseLine* of(const World& world);
    // Distance across the ground (ignoring height) from p to the centre line, and the index
    // of the nearest point.
    float distanceTo(const vec3& p, size_t* nearest = nullptr) const;
};

}  // namespace cv
