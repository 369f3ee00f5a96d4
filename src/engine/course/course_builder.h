#pragma once
// Builds a scene's "course" section (see course_layout.h): per piece a road strip with its
// mesh collider, the dead-point verges beside it, centre and edge lines, rails and water
// at bridges; the gate at the end, barriers before the start and past the end, the ground
// under it all, and scenery along the road placed from the seed. The look of every part
// comes from the kit template: a map "roles" of objects in the scene file's object format
// (road, verge, gate, and optionally ground, shoulder, centre line, edge line, rail, water
// and the scenery roles), so a level names none of it.
namespace cv {

// Registers the section and the CourseLine component with the loader.
void registerCourse();

}  // namespace cv
