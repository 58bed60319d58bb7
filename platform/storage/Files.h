#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Whole-file access for the player's data. Writes replace the file atomically, so a crash or a
/// full disk leaves either the old file or the new one, never a half-written mix. Relative paths
/// are taken from the working directory; callers pass full paths.
class Files {
public:
    static bool Exists(const std::filesystem::path& path);

    /// Size in bytes of a regular file, -1 when it is missing or not a regular file.
    static int64_t Length(const std::filesystem::path& path);

    /// Nanoseconds since the Unix epoch, from the file's mtime.
    static std::optional<int64_t> LastWriteTime(const std::filesystem::path& path);

    /// Reads log nothing, since a missing file is often normal; `whyNot` receives the reason
    /// when the caller wants to report it.
    static std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path,
                                                       std::string* whyNot = nullptr);
    static std::optional<std::string> ReadText(const std::filesystem::path& path,
                                               std::string* whyNot = nullptr);

    /// Writes a temporary file next to the target, syncs it, renames it over the target and syncs
    /// the folder. On failure: one error line, false, and the old file as it was.
    static bool WriteAll(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static bool WriteText(const std::filesystem::path& path, std::string_view text);

    /// True when the file is gone afterwards, including when it was never there.
    static bool Delete(const std::filesystem::path& path);

    /// Only for the append-only analytics log: appends and syncs, creating the file if needed.
    static bool AppendText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace Engine
