#pragma once
// Puts a damaged progress file out of the way without losing a byte of it.
#include <optional>
#include <string>
#include <system_error>

namespace cv {

// Renames path to path + ".corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when that
// name is taken; nothing existing is overwritten), together with the "-wal",
// "-shm" and "-journal" files SQLite keeps beside it. Returns the new name, or
// nothing with the reason in error.
[[nodiscard]] std::optional<std::string> moveAside(const std::string& path, std::error_code& error);

}  // namespace cv
