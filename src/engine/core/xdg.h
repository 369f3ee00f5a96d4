#pragma once
// Where the game keeps its files, by the XDG base directory rules.
#include <string>

namespace cv {

// $VARIABLE/cargovane/NAME when VARIABLE holds an absolute path (relative ones are invalid
// by the rules and ignored), else ~/FALLBACK/cargovane/NAME; for example
// xdgFile("XDG_DATA_HOME", ".local/share", "progress.db").
std::string xdgFile(const char* variable, const char* fallback, const std::string& name);

}  // namespace cv
