#pragma once
#include <ostream>

#include "engine/scene/engine.h"

// The last GUI pass, one line per call:  draw KIND LEFT TOP WIDTH HEIGHT "TEXT" [rot DEGREES]
// (GUI space after the GUI transform; quotes, backslashes and line breaks in TEXT escaped),
// then every shown GUI texture element back to front:  element NAME LEFT BOTTOM WIDTH HEIGHT ALPHA
// (its screen rectangle in pixels from the bottom-left corner). Numbers have at most two decimals.
void printGuiDump(cv::Engine& engine, std::ostream& out);
