/*
 * Renames a database file and its SQLite companions to one unused, time-stamped name, so the set
 * stays together and no contents are copied.
 */
#include "engine/prefs/move_aside.h"

#include <array>
#include <ctime>
#include <filesystem>

namespace cv {
namespace {

namespace fs = std::filesystem;

// SQLite's journal files belong to the database beside them: a stale one left
// next to a fresh file would be replayed into it.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

bool present(const std::string& name) {
    // Tests the link itself, not its target, so a dangling link counts as present; a failed lookup
    // counts as absent.
    std::error_code ignored;
    return fs::exists(fs::symlink_status(name, ignored));
}

bool taken(const std::string& name) {
    if (present(name)) return true;
    // A leftover companion blocks the name too, since the rename would replace it.
    for (const char* suffix : kCompanions)
        if (present(name + suffix)) return true;
    return false;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::optional<std::string> moveAside(const std::string& path, std::error_code& error) {
    const std::string base = path + ".corrupt-" + timestamp();
    std::string target = base;
    // Each suffix goes on the bare base: base-2, then base-3, not base-2-3.
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

    fs::rename(path, target, error);
    if (error) return std::nullopt;
    for (const char* suffix : kCompanions) {
        // Renaming an absent companion would set error and fail the move.
        if (!present(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, error);
        if (error) return std::nullopt;
    }
    return target;
}

}  // namespace cv
