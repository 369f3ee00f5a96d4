#pragma once
// Reads a file whole, the way every loader of content wants it: only a regular file, only up to
// a size, and never an exception (a folder or a device in a file's place is a plain error).
#include <optional>
#include <string>

namespace cv {

// The bytes of the file at path; nullopt when there is none (why is then empty), or with the
// reason in why when it is not a regular file, larger than maxBytes or unreadable.
std::optional<std::string> readWholeFile(const std::string& path, size_t maxBytes, std::string& why);

}  // namespace cv
