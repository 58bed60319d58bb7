/*
 * Decides which folder holds the game's data and creates it on first use. Path resolves the
 * default lazily and keeps it in one process-wide DataFolder, which SetPath can override. A failed
 * creation is only logged, so callers still get the path and meet the error in their own file
 * operations.
 */
#include "platform/storage/PersistentData.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace Engine {
namespace {

// Two flags, because SetPath supplies a resolved path whose folder has yet to be created.
struct DataFolder {
    std::filesystem::path path;
    bool resolved = false;
    bool createAttempted = false;
};

DataFolder& Folder() {
    static DataFolder folder;
    return folder;
}

// Fixes a relative path against the current working directory, so a later change of directory does
// not move the data.
std::filesystem::path AbsoluteOrAsIs(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute;
}

std::filesystem::path DefaultFolder() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative value, such as "data", falls through to HOME.
    if (xdg != nullptr && xdg[0] != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "townhold";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "townhold";
    }
    std::filesystem::path fallback = AbsoluteOrAsIs("townhold-data");
    Log::Error("[PersistentData] Neither XDG_DATA_HOME nor HOME is set; using " + fallback.string());
    return fallback;
}

}  // namespace

// The reference points at shared state, so a later SetPath changes what it shows.
const std::filesystem::path& PersistentData::Path() {
    DataFolder& folder = Folder();
    if (!folder.resolved) {
        folder.path = DefaultFolder();
        folder.resolved = true;
    }
    if (!folder.createAttempted) {
        // Set before trying, so a failure is logged once and not retried until SetPath is called.
        folder.createAttempted = true;
        std::error_code error;
        std::filesystem::create_directories(folder.path, error);
        if (!error && !std::filesystem::is_directory(folder.path, error)) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        if (error) {
            Log::Error("[PersistentData] Could not create the data folder " + folder.path.string() + ": " +
                       error.message());
        }
    }
    return folder.path;
}

void PersistentData::SetPath(std::filesystem::path path) {
    DataFolder& folder = Folder();
    // An empty path brings back the default, worked out again by the next Path call.
    folder.resolved = !path.empty();
    folder.path = folder.resolved ? AbsoluteOrAsIs(path) : std::filesystem::path();
    folder.createAttempted = false;
}

}  // namespace Engine
