#pragma once
// A course: a road described by its pieces, read from the "course" section of a scene.
//
//   course:
//     kit: course_kit          # template whose roles give the look of every part
//     seed: 7                  # places the scenery
//     start: [0, 0, 22]        # where the road begins
//     heading: 0               # degrees about y; 0 runs along -z, the way the trucks face
//     width: 12                # of the road
//     verge: 2                 # dead-point strips beside it
//     scenery: [{role: tree, every: 9, clearance: 3}, {role: fence, every: 40, clearance: 1, along: true}]
//     crossings: [60, 190]     # side roads across, metres from the start; kept clear of scenery
//     pieces:
//       - straight: 40                      # metres
//       - {bend: 30, radius: 50}            # degrees, positive to the right; radius at least
//                                           # half the width and the verge
//       - {climb: 40, rise: 3}              # smooth; a negative rise descends
//       - {descent: 40, drop: 3}
//       - {ramp: 10, rise: 1}               # a steady grade
//       - {bump: 2, height: 0.3}            # up and down again
//       - {narrow: 30, width: 7}
//       - {bridge: 40, width: 7}            # narrow, with rails and water below
#include <string>
#include <vector>
#include "engine/scene/data_node.h"

#include "engine/core/math.h"

namespace cv {

class LoadContext;

struct CoursePiece {
    enum class Kind { Straight, Bend, Climb, Ramp, Bump, Narrow, Bridge };
    Kind kind = Kind::Straight;
    float length = 0;  // along the road (a bend's follows from angle and radius)
    float angle = 0;   // bend, degrees
    float radius = 0;  // bend
    float rise = 0;    // climb, ramp; bump height
    float width = 0;   // narrow, bridge; 0 keeps the course's width
    DataMark mark;     // where the file gives it
};

struct CourseCrossing {
    float along = 0;  // metres from the start
    DataMark mark;
};

struct SceneryRule {
    std::string role;
    float every = 10;     // metres of road between two of them
    float clearance = 3;  // from the verge's outer edge
    float depth = 20;     // how far beyond the clearance they may stand
    bool along = false;   // its own x axis along the road (fences), else turned any way
};

struct CourseLayout {
    std::string kit = "course_kit";
    unsigned seed = 1;
    vec3 start{0.0f};
    float heading = 0;
    float width = 10;
    float verge = 2;
    std::vector<SceneryRule> scenery;
    std::vector<CourseCrossing> crossings;
    std::vector<CoursePiece> pieces;
};

// Reads the section; false, with one error per fault (file, line and field), on a bad one.
[[nodiscard]] bool readCourse(const DataNode& node, LoadContext& ctx, CourseLayout& out);

}  // namespace cv
