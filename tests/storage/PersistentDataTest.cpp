/*
 * Checks which folder holds persistent data and when it comes into being. SetPath records a
 * choice, an empty path meaning the default, and Path returns the folder and creates it if needed.
 * The default is taken from XDG_DATA_HOME when that is an absolute path and otherwise from HOME,
 * so the tests swap both variables for one scope. The chosen path and the environment belong to
 * the whole process, and each test puts them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied before the variable is changed, because setenv and unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (saved) {
            ::setenv(name, saved->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name;
    // Empty when the variable was not set before, in which case the destructor unsets it.
    std::optional<std::string> saved;
};

class StoragePersistentData : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("townhold-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
    }
    void TearDown() override {
        // Back to the default, so that no later user is left with the folder removed below.
        PersistentData::SetPath({});
        Log::ClearCapture();
        Log::SetEchoToStderr(true);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

TEST_F(StoragePersistentData, DefaultFolderFollowsTheEnvironment) {
    const std::string xdg = (folder / "xdg").string();
    const std::string home = (folder / "home").string();
    struct Case {
        const char* xdgValue;
        fs::path expected;
    };
    const Case cases[] = {
        {xdg.c_str(), folder / "xdg" / "townhold"},
        {nullptr, folder / "home" / ".local" / "share" / "townhold"},
        {"", folder / "home" / ".local" / "share" / "townhold"},
        {"relative/data", folder / "home" / ".local" / "share" / "townhold"},  // XDG says ignore it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgValue == nullptr ? "unset" : c.xdgValue);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        ScopedEnv homeEnv("HOME", home.c_str());
        // Asks for the default again after both variables have changed, so that each round is
        // judged by its own environment.
        PersistentData::SetPath({});
        EXPECT_EQ(PersistentData::Path(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StoragePersistentData, SetFolderIsCreatedWithItsParentsOnFirstUse) {
    const fs::path nested = folder / "a" / "b" / "c";
    PersistentData::SetPath(nested);
    // SetPath alone touches nothing on disk; the call to Path below makes the folder and its
    // parents.
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(PersistentData::Path(), nested);
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST_F(StoragePersistentData, RelativeFolderIsPinnedToTheWorkingDirectoryOfTheMoment) {
    const fs::path oldWorkingDirectory = fs::current_path();
    fs::current_path(folder);
    PersistentData::SetPath("relative-data");
    // The working directory moves back before Path is called, so the expected result holds only if
    // the relative path was resolved inside SetPath.
    fs::current_path(oldWorkingDirectory);

    EXPECT_EQ(PersistentData::Path(), folder / "relative-data");
    EXPECT_TRUE(fs::is_directory(folder / "relative-data"));
}

TEST_F(StoragePersistentData, FolderThatCannotBeCreatedLogsOnceAndCarriesOn) {
    // A regular file cannot have children, so creating a folder below it fails even for root.
    ASSERT_TRUE(Files::WriteText(folder / "a-file", "x"));
    const fs::path impossible = folder / "a-file" / "data";
    PersistentData::SetPath(impossible);

    // Both calls still return the wanted path, and the second adds no log line.
    EXPECT_EQ(PersistentData::Path(), impossible);
    EXPECT_EQ(PersistentData::Path(), impossible);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find(impossible.string()), std::string::npos) << Log::Captured()[0];
}

}  // namespace
}  // namespace Engine
