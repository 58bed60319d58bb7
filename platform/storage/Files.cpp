/*
 * Reads, replaces, appends to and deletes files through POSIX calls, reporting I/O failures in the
 * results. ReadAll goes through ReadText to ReadBounded, and WriteText through WriteAll to
 * ReplaceFile, which fills a temporary file and renames it over the target. FileHandle and
 * TempFileGuard clean up on early returns. RemoveStaleTemporaries finds leftovers by the names
 * CreateTempFile gives, so that format and the parser in TempWriterPid must change together.
 * AppendText is the exception that writes into the file in place.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"

namespace Engine {
namespace {

constexpr int64_t NANOS_PER_SECOND = 1'000'000'000;
// Keeps single write() calls well inside what the kernel accepts in one go.
constexpr size_t MAX_WRITE_CHUNK = size_t{1} << 30;
// Bounds the search for a free name, so a folder full of leftovers ends in an error and not an
// endless loop.
constexpr int MAX_TEMP_NAME_ATTEMPTS = 100;

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

/// Closes the descriptor unless the owner closed it itself to check the result.
class FileHandle {
public:
    // Takes ownership of `fd`; a negative value from a failed open is accepted and never closed.
    explicit FileHandle(int fd) : fd(fd) {}
    // A copy would close the same number twice, and by then it could belong to another file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }

    /// Returns 0 or the errno of close(); the descriptor is gone either way.
    int Close() {
        int result = ::close(fd);
        // Keeps the destructor from closing the number a second time.
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

/// Removes the temporary file of a replacement that did not get as far as the rename.
class TempFileGuard {
public:
    explicit TempFileGuard(std::filesystem::path path) : path(std::move(path)) {}
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    ~TempFileGuard() {
        if (!committed) {
            ::unlink(path.c_str());
        }
    }

    // Call only after the rename: from then on the temporary name is no longer ours to unlink.
    void Commit() { committed = true; }

private:
    std::filesystem::path path;
    bool committed = false;
};

// One process-wide value shared by SetReadErrorForTests and ReadBounded; 0 means no simulated
// error.
int& SimulatedReadError() {
    static int error = 0;
    return error;
}

// CreateTempFile spells this mark out itself, so a change here must be made there too.
constexpr const char* TEMP_MARK = ".tmp-";

/// The writer's process id when `name` is one of our temporaries (".NAME.tmp-PID-N"), else 0.
pid_t TempWriterPid(const std::string& name) {
    // Searches from the right, since the target's own name may contain the mark. In
    // ".save.tmp-123-7" the mark is at 5, the pid starts at 10 and the dash is at 13, which gives
    // 123.
    size_t mark = name.rfind(TEMP_MARK);
    // The mark must be at 2 or later, so at least one character of NAME stands between the leading
    // dot and it.
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) {
        return 0;
    }
    size_t pidStart = mark + std::char_traits<char>::length(TEMP_MARK);
    size_t dash = name.find('-', pidStart);
    // At most 9 digits, so the number stays below a billion and fits pid_t without std::stol
    // overflowing.
    auto allDigits = [&name](size_t from, size_t to) {
        return to > from && to - from <= 9 &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                           name.begin() + static_cast<std::ptrdiff_t>(to),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !allDigits(pidStart, dash) || !allDigits(dash + 1, name.size())) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(name.substr(pidStart, dash - pidStart)));
}

// Signal 0 delivers nothing and only checks that the process can be signalled.
bool ProcessRuns(pid_t pid) {
    // EPERM: it runs under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

int64_t MtimeNanos(const struct stat& info) {
    return static_cast<int64_t>(info.st_mtim.tv_sec) * NANOS_PER_SECOND + info.st_mtim.tv_nsec;
}

/// Returns 0 or the errno of the failed write.
int WriteFully(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        size_t chunk = std::min(bytes.size() - done, MAX_WRITE_CHUNK);
        ssize_t written = ::write(fd, bytes.data() + done, chunk);
        if (written < 0) {
            // A signal arrived before anything was written, so the same chunk is tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // No progress and no errno: reported as an I/O error, since retrying could loop forever.
        if (written == 0) {
            return EIO;
        }
        done += static_cast<size_t>(written);
    }
    return 0;
}

/// Opens a new, uniquely named file next to the target that nobody else can be writing.
int CreateTempFile(const std::filesystem::path& folder, const std::string& name,
                   std::filesystem::path& tempPath) {
    // Atomic, so threads replacing files at the same time get different names; the pid keeps
    // processes apart.
    static std::atomic<uint64_t> counter{0};
    for (int attempt = 0; attempt < MAX_TEMP_NAME_ATTEMPTS; ++attempt) {
        tempPath =
            folder / ("." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // O_EXCL makes open fail if the name exists, so a file left by an earlier process with the
        // same pid is skipped, not overwritten.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    // Set again because callers build their message from errno.
    errno = EEXIST;
    return -1;
}

// The order carries the guarantee: write, set the time, sync, close, rename, then sync the folder.
// Renaming before the data is synced could leave an empty or partial file under the final name
// after a power cut. `reason` is filled whenever the result is false.
bool ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& reason) {
    std::string name = path.filename().string();
    if (name.empty() || name == "." || name == "..") {
        reason = "the path does not name a file";
        return false;
    }
    // The temporary goes into the target's own folder because rename() cannot cross file systems.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }

    // Stays empty when there is no old file to compare with, and the time adjustment is then
    // skipped.
    std::optional<int64_t> oldMtime;
    struct stat oldInfo {};
    if (::stat(path.c_str(), &oldInfo) == 0) {
        oldMtime = MtimeNanos(oldInfo);
    }

    std::filesystem::path tempPath;
    FileHandle file(CreateTempFile(folder, name, tempPath));
    if (!file.IsOpen()) {
        reason = "cannot create a temporary file (" + ErrnoText(errno) + ")";
        return false;
    }
    // Created only once the file exists, so a failed creation unlinks nothing.
    TempFileGuard guard(tempPath);

    if (int error = WriteFully(file.Get(), bytes); error != 0) {
        reason = "cannot write the temporary file (" + ErrnoText(error) + ")";
        return false;
    }

    // The kernel's coarse clock can give two quick saves the same mtime; callers that look for
    // changes by time must still see this one.
    struct stat newInfo {};
    // Runs after the last write, which would set the mtime again, and before fsync, so the new
    // time is synced as well. An old mtime of 5 s exactly becomes 5 s and 1 ns; UTIME_OMIT leaves
    // the access time alone.
    if (oldMtime && ::fstat(file.Get(), &newInfo) == 0 && MtimeNanos(newInfo) <= *oldMtime) {
        int64_t bumped = *oldMtime + 1;
        struct timespec times[2] = {
            {0, UTIME_OMIT}, {static_cast<time_t>(bumped / NANOS_PER_SECOND), bumped % NANOS_PER_SECOND}};
        ::futimens(file.Get(), times);
    }

    if (::fsync(file.Get()) != 0) {
        reason = "cannot sync the temporary file (" + ErrnoText(errno) + ")";
        return false;
    }
    // Closed by hand because some file systems report a write error only here, while the old file
    // is still in place.
    if (int error = file.Close(); error != 0) {
        reason = "cannot close the temporary file (" + ErrnoText(error) + ")";
        return false;
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        reason = "cannot rename the temporary file over it (" + ErrnoText(errno) + ")";
        return false;
    }
    guard.Commit();

    // Without this the rename itself may not survive a power cut.
    FileHandle folderHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // From here on the target already holds the new content, so these two failures say "replaced"
    // in their reason.
    if (!folderHandle.IsOpen()) {
        reason = "replaced, but cannot open its folder to sync it (" + ErrnoText(errno) + ")";
        return false;
    }
    // Some file systems cannot sync a folder at all; there is nothing more to do on those.
    if (::fsync(folderHandle.Get()) != 0 && errno != EINVAL) {
        reason = "replaced, but cannot sync its folder (" + ErrnoText(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as not
    // existing. Folders count as existing.
    return std::filesystem::exists(path, error);
}

int64_t Files::Length(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

// Empty when stat() fails. Unlike Length, it also answers for folders.
std::optional<int64_t> Files::LastWriteTime(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return MtimeNanos(info);
}

Files::ReadResult Files::ReadBounded(const std::filesystem::path& path, size_t maxBytes) {
    ReadResult result;
    // Clears partly read text, so a failed result never carries content.
    auto fail = [&result](ReadStatus status, std::string reason) {
        result.status = status;
        result.text.clear();
        result.reason = std::move(reason);
        return result;
    };

    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.IsOpen()) {
        // Saved once, so the status and the message describe the same error.
        int error = errno;
        return fail(error == ENOENT || error == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable,
                    ErrnoText(error));
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(file.Get(), &info) != 0) {
        return fail(ReadStatus::Unreadable, ErrnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(ReadStatus::NotARegularFile, "not a regular file");
    }
    // Placed after the checks for existence and type, so tests still get Missing and
    // NotARegularFile as usual.
    if (SimulatedReadError() != 0) {
        return fail(ReadStatus::Unreadable, ErrnoText(SimulatedReadError()));
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) {
        return fail(ReadStatus::TooLarge, tooLarge);
    }

    // The size is only a hint: the file may grow or shrink while it is read, so the limit is
    // checked again on what actually arrives.
    constexpr size_t MIN_BUFFER = 4096;
    std::string& bytes = result.text;
    // One byte more than the reported size lets the end of the file show up without growing the
    // buffer. With a limit of 10 and a 4-byte file this is max(5, min(4096, 11)) = 11.
    bytes.resize(std::max(static_cast<size_t>(info.st_size) + 1, std::min(MIN_BUFFER, maxBytes + 1)));
    size_t used = 0;
    while (true) {
        if (used == bytes.size()) {
            if (used > maxBytes) {
                return fail(ReadStatus::TooLarge, tooLarge);
            }
            // Capped at one byte over the limit, which is enough to prove the file too large. A
            // limit of 10000 and a full buffer of 8001 give min(16002, 10001) = 10001.
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        ssize_t count = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(ReadStatus::Unreadable, ErrnoText(errno));
        }
        if (count == 0) {
            break;
        }
        used += static_cast<size_t>(count);
    }
    if (used > maxBytes) {
        return fail(ReadStatus::TooLarge, tooLarge);
    }
    // Cuts off the unused zero bytes of the buffer.
    bytes.resize(used);
    result.status = ReadStatus::Read;
    return result;
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::filesystem::path& path, std::string* whyNot) {
    // Shares the size limit and the reasons of ReadText, then copies the bytes into a vector.
    std::optional<std::string> text = ReadText(path, whyNot);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path, std::string* whyNot) {
    ReadResult result = ReadBounded(path, DEFAULT_READ_LIMIT);
    if (result.status != ReadStatus::Read) {
        if (whyNot != nullptr) {
            *whyNot = std::move(result.reason);
        }
        return std::nullopt;
    }
    // A member of a local is not moved implicitly, so without std::move the whole text would be
    // copied.
    return std::move(result.text);
}

bool Files::WriteAll(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::string reason;
    if (!ReplaceFile(path, bytes, reason)) {
        Log::Error("[Files] Could not write " + path.string() + ": " + reason);
        return false;
    }
    return true;
}

bool Files::WriteText(const std::filesystem::path& path, std::string_view text) {
    return WriteAll(path,
                    std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::Delete(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    Log::Error("[Files] Could not delete " + path.string() + ": " + ErrnoText(errno));
    return false;
}

// Returns 0 when the folder cannot be opened, and stops early if listing it fails.
int Files::RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds maxAge) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return 0;
    }
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const int64_t maxAgeNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(maxAge).count();
    int removed = 0;
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) {
            break;
        }
        const std::filesystem::path& path = entries->path();
        pid_t writer = TempWriterPid(path.filename().string());
        struct stat info {};
        // lstat() looks at the entry itself, so a symbolic link with a matching name is skipped,
        // whatever it points to.
        if (writer <= 0 || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        // Both conditions are needed to keep a file. A dead writer's file goes at any age; with
        // the default of one hour, a two-hour-old file goes even if the pid runs, since pids are
        // reused.
        if (ProcessRuns(writer) && now - MtimeNanos(info) <= maxAgeNanos) {
            continue;
        }
        if (::unlink(path.c_str()) == 0) {
            ++removed;
        } else if (errno != ENOENT) {
            Log::Error("[Files] Could not remove the stale temporary " + path.string() + ": " +
                       ErrnoText(errno));
        }
    }
    return removed;
}

void Files::SetReadErrorForTests(int error) {
    SimulatedReadError() = error;
}

// Each step runs only if the one before it succeeded, and an empty `reason` at the end means
// success. A failure midway can leave part of the text in the file, because nothing is rolled
// back.
bool Files::AppendText(const std::filesystem::path& path, std::string_view text) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    std::string reason;
    if (!file.IsOpen()) {
        reason = "cannot open it (" + ErrnoText(errno) + ")";
    } else if (int error = WriteFully(
                   file.Get(),
                   std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
               error != 0) {
        reason = "cannot write (" + ErrnoText(error) + ")";
    } else if (::fsync(file.Get()) != 0) {
        reason = "cannot sync (" + ErrnoText(errno) + ")";
    } else if (int closeError = file.Close(); closeError != 0) {
        reason = "cannot close (" + ErrnoText(closeError) + ")";
    }
    if (!reason.empty()) {
        Log::Error("[Files] Could not append to " + path.string() + ": " + reason);
        return false;
    }
    return true;
}

}  // namespace Engine
