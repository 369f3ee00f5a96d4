#pragma once
// The centre line of a course, sampled along the road.
#include <vector>

#include "engine/course/course_layout.h"

namespace cv {

struct CourseSample {
    vec3 position{0.0f};
    vec3 forward{0, 0, -1};  // level, the way the road runs
    float width = 10;
    float along = 0;  // metres from the start
    int piece = 0;    // index into the pieces; the first sample of a piece is also the last of the one before
};

// About a metre apart, closer over bumps; the last sample is the road's end.
std::vector<CourseSample> sampleCourse(const CourseLayout& course);
// A piece's own width: narrow and bridge set theirs, the others have the course's.
float pieceWidth(const CourseLayout& course, const CoursePiece& piece);

// The first sample whose road (with its verges) runs onto an earlier stretch that is not
// its neighbour, or -1 when the road never meets itself.
int findSelfCrossing(const std::vector<CourseSample>& samples, float verge);

// The right-hand side of a sample, seen by a driver facing forward.
inline vec3 rightOf(const CourseSample& s) { return {s.forward.z, 0, -s.forward.x}; }

}  // namespace cv
