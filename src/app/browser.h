#pragma once
#include "app/options.h"

// Plays the game on the web page's canvas. The browser owns the frame loop, so this returns once
// the first frame is due; the page learns the end of a run of --frames or --seconds (or of the
// autopilot's drive) through Module.cvFinished(status), after the dump lines. A given --fps fixes
// the frame step, as in headless runs, and frames then follow each other as fast as they draw.
int runInBrowser(const Options& options, bool fixedStep);
