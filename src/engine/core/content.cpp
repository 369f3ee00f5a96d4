/*
 * Finds and checks the folder the game's data is read from. The executable's path gives a list of
 * candidates, and the first one that folderFault has no complaint about is the answer. Opening a
 * folder runs the same check, so both accept the same folders, and file paths are then built by
 * joining text to the stored root.
 */
#include "engine/core/content.h"

#include <fstream>
#include <system_error>

namespace cv {
namespace fs = std::filesystem;
namespace {

// A path as an error line shows it: a very long one loses its middle.
std::string shown(const std::string& path) {
    constexpr size_t kHead = 60, kTail = 60;
    // Up to 123 characters the path is shown whole, since 60 + 3 + 60 would be no shorter.
    if (path.size() <= kHead + kTail + 3) return "\"" + path + "\"";
    return "\"" + path.substr(0, kHead) + "..." + path.substr(path.size() - kTail) + "\" (" +
           std::to_string(path.size()) + " characters)";
}

// Empty when dir is a folder that can be listed, else why not.
std::string folderFault(const std::string& dir) {
    if (dir.empty()) return "the content folder is an empty path";
    const std::string name = "the content folder " + shown(dir);
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (ec == std::errc::filename_too_long) return name + " is a path too long for this system";
    if (!fs::exists(status))
        return ec && ec != std::errc::no_such_file_or_directory ? name + " cannot be reached: " + ec.message()
                                                                : name + " does not exist";
    if (!fs::is_directory(status)) return name + " is not a folder";
    // Starting a listing is the real test of read permission, which the status alone does not
    // settle.
    fs::directory_iterator listing(dir, ec);
    if (ec) return name + " cannot be read: " + ec.message();
    return "";
}

}  // namespace

bool Content::open(const std::string& dir, std::string& error) {
    // The check comes before root_ is touched, so a failed open leaves the earlier folder in use.
    error = folderFault(dir);
    if (!error.empty()) return false;
    root_ = dir;
    return true;
}

std::string Content::path(std::string_view folder, std::string_view file) const {
    if (root_.empty()) return "";
    return root_ + "/" + std::string(folder) + "/" + std::string(file);
}

std::vector<std::string> contentCandidates(const fs::path& executable, std::string_view installedRelative,
                                           std::string_view pointer) {
    if (executable.empty()) return {};
    const fs::path dir = executable.parent_path();
    std::vector<std::string> candidates;
    std::ifstream file(dir / pointer);
    std::string named;
    // A missing pointer file or an empty first line just leaves the installed folder as the only
    // candidate. An absolute path on that line replaces dir in the join.
    if (file && std::getline(file, named) && !named.empty())
        candidates.push_back((dir / named).lexically_normal().string());
    candidates.push_back((dir / installedRelative).lexically_normal().string());
    return candidates;
}

std::string findContent(const std::vector<std::string>& candidates, std::string& error) {
    std::string looked;
    for (const std::string& dir : candidates) {
        if (folderFault(dir).empty()) return dir;
        looked += (looked.empty() ? "" : " and ") + shown(dir);
    }
    error = "no content folder found" + (looked.empty() ? std::string() : " (looked in " + looked + ")") +
            "; give one with --content DIR";
    return "";
}

fs::path executablePath() {
    std::error_code ec;
    fs::path path = fs::read_symlink("/proc/self/exe", ec);
    // The empty path given on failure makes contentCandidates return an empty list.
    return ec ? fs::path() : path;
}

}  // namespace cv
