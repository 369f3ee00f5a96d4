#pragma once
// The content folder: the data every loader reads (scenes, templates, meshes, textures,
// fonts, sounds), one folder a sub-folder each. The engine owns one; nothing is read from
// outside it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class Content {
public:
    // Uses DIR from now on; false, with one line saying why in error and the folder kept as it
    // was, when DIR is missing, no folder, unreadable or a path too long for the system.
    bool open(const std::string& dir, std::string& error);
    bool isOpen() const { return !root_.empty(); }
    const std::string& root() const { return root_; }
    // ROOT/folder/file; empty while no folder is open.
    std::string path(std::string_view folder, std::string_view file) const;

private:
    std::string root_;
};

// Where a program's content may be when it is not named, in the order to try: the folder named
// on the first line of the file pointer, which only a build folder has beside its executable
// (naming its source tree's content), then the installed folder beside the program
// (installedRelative from the executable's folder, for example "../share/cargovane").
std::vector<std::string> contentCandidates(const std::filesystem::path& executable, std::string_view installedRelative,
                                           std::string_view pointer);
// The first candidate that is a folder; empty when none is, with error naming where it looked.
std::string findContent(const std::vector<std::string>& candidates, std::string& error);
// The running program's file (resolved from /proc/self/exe); empty where that cannot be read.
std::filesystem::path executablePath();

}  // namespace cv
