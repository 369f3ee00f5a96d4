/*
 * Builds the path as text only; no directory is created or checked here.
 */
#include "engine/core/xdg.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace cv {
namespace {

std::string homeDirectory() {
    // An empty HOME counts as unset; the user database is asked next, and an empty string is the
    // last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    return "";
}

}  // namespace

std::string xdgFile(const char* variable, const char* fallback, const std::string& name) {
    namespace fs = std::filesystem;
    const char* value = std::getenv(variable);
    const fs::path base =
        value && fs::path(value).is_absolute() ? fs::path(value) : fs::path(homeDirectory()) / fallback;
    return (base / "cargovane" / name).string();
}

}  // namespace cv
