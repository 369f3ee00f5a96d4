/*
 * Joins the strings that CMake configures into the version text and the log's opening line, which
 * share one description of the build.
 */
#include "app/build_info.h"

#include "build_info_generated.h"

namespace {

std::string buildText() {
    const std::string commit = CV_COMMIT;
    const std::string type = std::string(CV_BUILD_TYPE).empty() ? "unnamed" : CV_BUILD_TYPE;
    // Without a commit its whole clause goes, comma included, leaving for example "Release build".
    return (commit.empty() ? "" : "commit " + commit + ", ") + type + " build";
}

}  // namespace

const char* const kContentFromBinary = CV_CONTENT_FROM_BINARY;
const char* const kContentPointer = CV_CONTENT_POINTER;

std::string versionText() { return std::string("cargovane ") + CV_VERSION + "\n" + buildText() + "\n"; }

std::string versionLogLine() { return std::string("Cargo Vane ") + CV_VERSION + " (" + buildText() + ")"; }
