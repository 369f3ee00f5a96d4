/*
 * Checks the path's status before opening it, then reads in 64 KB chunks, counting the bytes that
 * arrive, and returns either the whole contents or nullopt with why set.
 */
#include "engine/core/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace cv {

std::optional<std::string> readWholeFile(const std::string& path, size_t maxBytes, std::string& why) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        why = error && error != std::errc::no_such_file_or_directory ? error.message() : "";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a file";
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char chunk[1 << 16];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        // Tested before appending, so bytes never grows past maxBytes; a file of exactly maxBytes
        // still passes.
        if (bytes.size() + n > maxBytes) {
            why = "larger than " + std::to_string(maxBytes >> 20) + " MB";
            return std::nullopt;
        }
        bytes.append(chunk, n);
    }
    // fread returns 0 both at the end and on a failure; only ferror tells them apart.
    if (std::ferror(file.get())) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace cv
