/*
 * Reads the size from the engine at each call, so nothing stale outlives a resize.
 */
#include "base/screen_units.h"

#include "engine/scene/engine.h"

namespace screenunits {

int W() { return cv::Engine::current().screen().width; }
int H() { return cv::Engine::current().screen().height; }

}  // namespace screenunits
