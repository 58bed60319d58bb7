#pragma once

#include <chrono>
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

    /// What a bounded read found.
    enum class ReadStatus {
        Read,
        Missing,
        NotARegularFile,  ///< A folder, a FIFO, a device: never opened for reading, so never waited on.
        TooLarge,         ///< Larger than the caller's limit; nothing of it is kept.
        Unreadable,       ///< Exists but cannot be read (permissions, I/O error).
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;    ///< The bytes, when read.
        std::string reason;  ///< Why not, when not read.
    };

    /// Larger files are refused by the plain reads below.
    static constexpr size_t DEFAULT_READ_LIMIT = size_t{16} << 20;

    /// Reads a regular file of at most `maxBytes`. Files of the player or from outside go through
    /// this so a FIFO cannot block the game and a huge file cannot take its memory.
    static ReadResult ReadBounded(const std::filesystem::path& path, size_t maxBytes);

    /// Reads log nothing, since a missing file is often normal; `whyNot` receives the reason
    /// when the caller wants to report it. Only regular files up to `DEFAULT_READ_LIMIT` are read.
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

    /// Removes temporaries of interrupted replacements in `folder` (".NAME.tmp-PID-N") whose writer
    /// is gone: its process no longer runs, or the file is older than `maxAge`. Another live
    /// process's fresh temporary is left alone. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder,
                                      std::chrono::seconds maxAge = std::chrono::hours(1));

    /// Makes every read of an existing regular file fail with `error` (0 ends it), so tests can
    /// reach the read-error paths as root, who can read anything.
    static void SetReadErrorForTests(int error);

    /// Only for the append-only analytics log: appends and syncs, creating the file if needed.
    static bool AppendText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace Engine
