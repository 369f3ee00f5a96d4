#pragma once
// What this build of the game is, as configured in CMake: its version, the commit it was built
// from (none from a source tarball), its build type, and where its content is found.
#include <string>

// "cargovane 1.0.0" and a second line with the commit and the build type.
std::string versionText();
// The log's first line, for example "Cargo Vane 1.0.0 (commit 184a37b1c2d3, Release build)".
std::string versionLogLine();
// The installed content folder, relative to the installed binary's folder.
extern const char* const kContentFromBinary;
// The file a build folder writes beside its binary, naming its source tree's content folder.
extern const char* const kContentPointer;
