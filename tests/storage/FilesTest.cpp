/*
 * Runs the file helpers against a real temporary folder and checks the resulting bytes, the
 * folder's listing and the captured log lines. Failures are provoked through the operating system:
 * a file size limit, a folder in the target's place, a writer killed halfway. The common
 * expectation is that a whole-file write either replaces the target completely or leaves the old
 * file as it was. Limits, signal handlers and the simulated read error belong to the whole
 * process, so tests put them back before checking results.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named after the process id and a counter, so test processes
// running side by side do not meet. The log capture is shared by the process and is emptied on
// both sides, so that line counts cover one test alone.
class StorageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("townhold-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
    }
    void TearDown() override {
        Log::ClearCapture();
        Log::SetEchoToStderr(true);
        // The error_code overload reports a failed removal here instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Hidden names are listed too, so a leftover temporary shows up. Directory order is
    // unspecified, so compare the result as it stands only when a single entry is expected.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Values wrap after 255: in Sequence(1000, 0) the byte at index 256 is 0 again.
    static std::vector<uint8_t> Sequence(size_t count, uint8_t first) {
        std::vector<uint8_t> bytes(count);
        for (size_t i = 0; i < count; ++i) {
            bytes[i] = static_cast<uint8_t>(first + i);
        }
        return bytes;
    }

    fs::path folder;
};

TEST_F(StorageFiles, ReplacingAFileLeavesOnlyTheNewBytes) {
    const fs::path file = folder / "save.bin";
    const std::vector<uint8_t> first = Sequence(20, 0);  // starts with a zero byte on purpose
    // Shorter than the first content, so writing over the old bytes in place would leave its last
    // ten behind.
    const std::vector<uint8_t> second = Sequence(10, 100);

    ASSERT_TRUE(Files::WriteAll(file, first));
    const std::optional<int64_t> firstTime = Files::LastWriteTime(file);
    ASSERT_TRUE(Files::WriteAll(file, second));
    const std::optional<int64_t> secondTime = Files::LastWriteTime(file);

    EXPECT_EQ(Files::Length(file), 10);
    EXPECT_EQ(Files::ReadAll(file), second);
    ASSERT_TRUE(firstTime && secondTime);
    // Back to back, within one tick of the kernel clock: the time must still move.
    EXPECT_GT(*secondTime, *firstTime);
    // A minute of tolerance is ample for a slow run, while a time in another unit or from another
    // epoch would be off by far more.
    const int64_t nowNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    EXPECT_LT(std::abs(nowNanos - *secondTime), int64_t{60} * 1'000'000'000) << "not nanoseconds since 1970";

    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.bin"});
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StorageFiles, TextRoundTripsAndMissingFilesReadAsNothing) {
    const fs::path file = folder / "notes.txt";
    EXPECT_FALSE(Files::Exists(file));
    // -1 sets a missing file apart from an empty one, whose length is 0.
    EXPECT_EQ(Files::Length(file), -1);
    EXPECT_EQ(Files::LastWriteTime(file), std::nullopt);
    std::string whyNot;
    EXPECT_EQ(Files::ReadText(file, &whyNot), std::nullopt);
    EXPECT_FALSE(whyNot.empty());

    ASSERT_TRUE(Files::WriteText(file, "line one\nline two"));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(Files::ReadText(file), "line one\nline two");

    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file)) << "deleting what is already gone succeeds";
    EXPECT_TRUE(Log::Captured().empty()) << "a missing file is not an error";
}

// WriteAll does not create parent folders. The failure is logged as one line that names the target
// path.
TEST_F(StorageFiles, WriteIntoAMissingFolderFailsWithOneLine) {
    const fs::path file = folder / "no-such-folder" / "save.bin";
    EXPECT_FALSE(Files::WriteAll(file, Sequence(4, 0)));
    EXPECT_FALSE(fs::exists(file.parent_path()));
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find(file.string()), std::string::npos) << Log::Captured()[0];
}

TEST_F(StorageFiles, WriteCutShortLeavesTheOldFileAndNoTemporary) {
    const fs::path file = folder / "save.bin";
    const std::vector<uint8_t> old = Sequence(10, 1);
    ASSERT_TRUE(Files::WriteAll(file, old));
    const std::optional<int64_t> oldTime = Files::LastWriteTime(file);

    // A file size limit makes the kernel stop the write halfway, as a full disk would.
    rlimit savedLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
    rlimit smallLimit = savedLimit;
    // Only the soft limit is lowered, so it can be raised again without privileges. The old 10
    // bytes fit under 64 and the new 1000 do not.
    smallLimit.rlim_cur = 64;
    // By default SIGXFSZ ends the process; while it is ignored, the write that hits the limit
    // returns an error instead.
    auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    const bool written = Files::WriteAll(file, Sequence(1000, 0));
    // Nothing may print before the limit is lifted: gtest's own output could be a file.
    ::setrlimit(RLIMIT_FSIZE, &savedLimit);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Files::ReadAll(file), old);
    // An unchanged time shows that the old file was never rewritten, not even with equal bytes.
    EXPECT_EQ(Files::LastWriteTime(file), oldTime);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.bin"});
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find(file.string()), std::string::npos) << Log::Captured()[0];
}

TEST_F(StorageFiles, FailedRenameRemovesTheTemporary) {
    // A folder that is not empty cannot be renamed over; the write fails at the last step.
    const fs::path target = folder / "save.bin";
    fs::create_directories(target / "inside");
    EXPECT_FALSE(Files::WriteAll(target, Sequence(8, 0)));
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // The blocked target is the one entry left, so the temporary was cleaned up after the rename
    // failed.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.bin"});
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(StorageFiles, AppendAddsToTheEndAndCreatesTheFile) {
    const fs::path file = folder / "analytics.log";
    ASSERT_TRUE(Files::AppendText(file, "first\n"));
    ASSERT_TRUE(Files::AppendText(file, "second\n"));
    EXPECT_EQ(Files::ReadText(file), "first\nsecond\n");

    // Appending creates a missing file but not a missing folder. The two appends before it logged
    // nothing, so the single line comes from this one.
    EXPECT_FALSE(Files::AppendText(folder / "missing" / "analytics.log", "x"));
    EXPECT_EQ(Log::Captured().size(), 1u);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// SIGKILL cannot be caught, so the child has no chance to tidy up. The two contents differ in
// length and in bytes, and a partly written file would equal neither of them. The folder's listing
// is not checked here, since a killed writer may leave its temporary behind.
TEST_F(StorageFiles, AWriterKilledMidWriteLeavesTheOldFileOrTheNewOneNeverAMixture) {
    const fs::path file = folder / "slot.bin";
    const std::vector<uint8_t> old = Sequence(20, 1);
    ASSERT_TRUE(Files::WriteAll(file, old));
    // 8 MiB takes long enough to write that a kill has a fair chance of landing in the middle.
    const std::vector<uint8_t> large(8 << 20, 0xAB);

    // With no delay the child may die before its first write, which leaves the content it started
    // from. Each round starts from whichever content the last one left, and both are valid.
    for (int delayMicroseconds : {0, 2000, 10000}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child loops until it is killed, so it never returns into the test runner.
            for (;;) {
                Files::WriteAll(file, large);
                Files::WriteAll(file, old);
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is read, so nothing can replace it
        // during the check.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::optional<std::vector<uint8_t>> read = Files::ReadAll(file);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(*read == old || *read == large)
            << "length " << read->size() << " after " << delayMicroseconds;
    }
}

// A process id that ran and has ended, so that no process runs under it (short of reuse).
pid_t EndedProcessId() {
    pid_t child = ::fork();
    // _exit skips exit handlers and the flushing of output buffers copied from the parent, which
    // could otherwise print twice.
    if (child == 0) {
        ::_exit(0);
    }
    // The child has to be reaped: until then it is a zombie and its id still counts as existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(StorageFiles, BoundedReadsRefuseWhatIsNotASmallRegularFile) {
    const fs::path file = folder / "file";
    ASSERT_TRUE(Files::WriteText(folder / "ten", "0123456789"));
    ASSERT_TRUE(Files::WriteText(folder / "empty", ""));
    fs::create_directories(folder / "folder");
    // Reading a FIFO nobody writes to would wait forever.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);

    struct Case {
        const char* name;
        size_t limit;
        Files::ReadStatus status;
        std::string text;
    };
    // The limit is inclusive: ten bytes pass with 10 and are refused with 9. A path that leads
    // through a regular file, as in ten/below, counts as missing rather than as an error.
    const Case cases[] = {
        {"ten", 10, Files::ReadStatus::Read, "0123456789"},
        {"ten", 9, Files::ReadStatus::TooLarge, ""},
        {"empty", 0, Files::ReadStatus::Read, ""},
        {"missing", 10, Files::ReadStatus::Missing, ""},
        {"ten/below", 10, Files::ReadStatus::Missing, ""},
        {"folder", 10, Files::ReadStatus::NotARegularFile, ""},
        {"fifo", 10, Files::ReadStatus::NotARegularFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
        Files::ReadResult result = Files::ReadBounded(folder / c.name, c.limit);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.text, c.text);
        // A reason is given exactly when the status is something other than Read.
        EXPECT_EQ(result.reason.empty(), c.status == Files::ReadStatus::Read) << result.reason;
    }
    // The unbounded read must turn the FIFO away as well, or this line would hang.
    EXPECT_FALSE(Files::ReadText(folder / "fifo"));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StorageFiles, ASimulatedReadErrorFailsReadsOfExistingFilesOnly) {
    ASSERT_TRUE(Files::WriteText(folder / "file", "x"));
    // The error stays in force for the whole process until it is set to 0, so both reads are made
    // first and checked afterwards. The missing file must still be reported as missing, not as
    // unreadable.
    Files::SetReadErrorForTests(EACCES);
    Files::ReadResult unreadable = Files::ReadBounded(folder / "file", 10);
    Files::ReadResult missing = Files::ReadBounded(folder / "missing", 10);
    Files::SetReadErrorForTests(0);

    EXPECT_EQ(unreadable.status, Files::ReadStatus::Unreadable);
    EXPECT_EQ(unreadable.reason, std::system_category().message(EACCES));
    EXPECT_EQ(missing.status, Files::ReadStatus::Missing);
    EXPECT_EQ(Files::ReadText(folder / "file"), "x");
}

TEST_F(StorageFiles, StaleTemporariesAreRemovedAndLiveWritersKeepTheirs) {
    const std::string ended = std::to_string(EndedProcessId());
    const std::string live = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    // A temporary is named with a leading dot, the target's name, .tmp-, the writer's process id,
    // a dash and a number. One that matches goes when its writer has ended or when it is old; a
    // name that differs in any part stays, whatever its age.
    const Case cases[] = {
        {".settings.json.tmp-" + ended + "-0", false, true},   // its writer is gone
        {".saves.bin.tmp-" + ended + "-12", false, true},      // any file's, not only the settings'
        {".settings.json.tmp-" + live + "-3", true, true},     // older than any write takes
        {".settings.json.tmp-" + live + "-4", false, false},   // a live writer's, fresh
        {"settings.json", true, false},                        // not a temporary
        {".settings.json.tmp-" + ended, true, false},          // not our naming
        {".settings.json.tmp-x" + ended + "-1", true, false},  // not our naming
        {"settings.json.tmp-" + ended + "-1", true, false},    // not hidden: not ours
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteText(folder / c.name, "partial"));
        if (c.old) {
            // last_write_time takes times of the filesystem's own clock, so the two hours are
            // subtracted from that clock's now.
            fs::last_write_time(folder / c.name, fs::file_time_type::clock::now() - std::chrono::hours(2));
        }
    }
    // The name matches and the writer is gone, but this is a folder, so it must survive and must
    // not be counted.
    fs::create_directories(folder / (".dir.tmp-" + ended + "-1"));

    EXPECT_EQ(Files::RemoveStaleTemporaries(folder), 3);
    for (const Case& c : cases) {
        EXPECT_EQ(Files::Exists(folder / c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(folder / (".dir.tmp-" + ended + "-1")));
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder / "missing"), 0);
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace Engine
