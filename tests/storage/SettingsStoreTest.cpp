/*
 * Exercises a store of integer and string settings kept in settings.json inside the current data
 * folder. Setters change memory only, Save writes when something has changed, and Reload stands in
 * for a restart by reading the file anew. Loading happens on first access, so tests plant their
 * files first and then call a getter. What the load finds decides the rest: broken content is
 * moved aside and the store starts empty, while a file that cannot be read or moved stays in place
 * and blocks saving. Store, data path and log are process-wide, so the fixture resets them around
 * each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class StorageSettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        folder = NewFolder();
        PersistentData::SetPath(folder);
        SettingsStore::ResetForTests();
        Log::SetEchoToStderr(false);
        Log::ClearCapture();
    }
    void TearDown() override {
        SettingsStore::ResetForTests();
        PersistentData::SetPath({});
        Log::ClearCapture();
        Log::SetEchoToStderr(true);
        // Some tests go through several folders and point folder at the newest, so removal works
        // from the full list.
        for (const fs::path& path : made) {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    }

    fs::path NewFolder() {
        static std::atomic<int> counter{0};
        fs::path path = fs::temp_directory_path() /
                        ("townhold-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
        made.push_back(path);
        return path;
    }

    // Built from folder on each call, so it follows when a test switches to another one.
    fs::path SettingsFile() const { return folder / "settings.json"; }

    fs::path folder;
    std::vector<fs::path> made;
};

TEST_F(StorageSettingsStore, SavedValuesSurviveARestart) {
    SettingsStore::SetInt("audio.volume", 7);
    SettingsStore::SetInt("graphics.quality", -2);
    SettingsStore::SetString("player.name", "Ada \xC3\xA9");
    SettingsStore::SetString("empty", "");
    SettingsStore::Save();

    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("audio.volume"), 7);
    EXPECT_EQ(SettingsStore::GetInt("graphics.quality"), -2);
    EXPECT_EQ(SettingsStore::GetString("player.name"), "Ada \xC3\xA9");
    EXPECT_TRUE(SettingsStore::HasKey("empty"));
    EXPECT_FALSE(SettingsStore::HasKey("never.set"));
    EXPECT_EQ(SettingsStore::GetInt("never.set", 42), 42);

    // Parsing the raw file pins down its layout: one section for each kind, with dotted keys kept
    // flat rather than nested.
    const nlohmann::json file = nlohmann::json::parse(*Files::ReadText(SettingsFile()));
    EXPECT_EQ(file["ints"]["audio.volume"], 7);
    EXPECT_EQ(file["strings"]["player.name"], "Ada \xC3\xA9");
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StorageSettingsStore, UnsavedValuesAreLostOnRestart) {
    SettingsStore::SetInt("audio.volume", 7);
    SettingsStore::Save();
    SettingsStore::SetInt("audio.volume", 3);
    SettingsStore::SetString("player.name", "Bo");
    // The deletion is as unsaved as the changes before it, so the reload brings back 7: not 3, and
    // not a missing key.
    SettingsStore::DeleteKey("audio.volume");

    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("audio.volume"), 7);
    EXPECT_FALSE(SettingsStore::HasKey("player.name"));
}

TEST_F(StorageSettingsStore, AKeyHoldsOneKindAndTheOtherGetterGivesTheDefault) {
    SettingsStore::SetInt("k", 3);
    EXPECT_EQ(SettingsStore::GetString("k", "fallback"), "fallback");

    // Storing a string under the key replaces its integer. Both must not remain, because a file
    // with one key in two sections is treated as corrupt on load.
    SettingsStore::SetString("k", "text");
    EXPECT_EQ(SettingsStore::GetInt("k", 5), 5);
    EXPECT_EQ(SettingsStore::GetString("k"), "text");

    SettingsStore::Save();
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetString("k"), "text");
    EXPECT_EQ(SettingsStore::GetInt("k", 5), 5);
}

TEST_F(StorageSettingsStore, DeletionsAreSavedToo) {
    SettingsStore::SetInt("a", 1);
    SettingsStore::SetInt("b", 2);
    SettingsStore::SetString("c", "3");
    SettingsStore::Save();

    SettingsStore::DeleteKey("a");
    SettingsStore::Save();
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_EQ(SettingsStore::GetInt("b"), 2);

    // Clearing the store is a change like any other and must reach the file through Save.
    SettingsStore::DeleteAll();
    SettingsStore::Save();
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("b"));
    EXPECT_FALSE(SettingsStore::HasKey("c"));
}

TEST_F(StorageSettingsStore, SaveWritesOnlyWhenSomethingChanged) {
    SettingsStore::SetInt("a", 1);
    SettingsStore::Save();
    // With the file gone, any write shows up as the file coming back.
    ASSERT_TRUE(Files::Delete(SettingsFile()));

    // Nothing has changed since the last save. Nor does setting the value a key already has or
    // deleting an absent key count as a change, so the file stays away.
    SettingsStore::Save();
    SettingsStore::SetInt("a", 1);
    SettingsStore::DeleteKey("missing");
    SettingsStore::Save();
    EXPECT_FALSE(Files::Exists(SettingsFile()));

    SettingsStore::SetInt("a", 2);
    SettingsStore::Save();
    EXPECT_TRUE(Files::Exists(SettingsFile()));

    // A fresh load counts as saved.
    SettingsStore::Reload();
    ASSERT_TRUE(Files::Delete(SettingsFile()));
    SettingsStore::Save();
    EXPECT_FALSE(Files::Exists(SettingsFile()));
}

TEST_F(StorageSettingsStore, AFailedSaveKeepsTheChangesForTheNextOne) {
    // Loads while there is no file yet. Loading after the folder is in place would take it for an
    // unreadable settings file and block saving for another reason than the failed rename.
    SettingsStore::GetInt("load.now");
    // A folder in the way makes the rename fail.
    fs::create_directories(SettingsFile() / "blocker");
    SettingsStore::SetInt("a", 9);
    SettingsStore::Save();
    EXPECT_EQ(Log::Captured().size(), 1u);

    // With the obstacle gone, a plain Save is enough: the failed one must not have marked the
    // changes as written.
    fs::remove_all(SettingsFile());
    SettingsStore::Save();
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("a"), 9);
}

TEST_F(StorageSettingsStore, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "{\"ints\": {\"a\": 1",                                 // cut off mid-write
        "[1, 2]",                                               // not an object
        "{\"ints\": []}",                                       // section of the wrong kind
        "{\"ints\": {\"a\": \"one\"}}",                         // value of the wrong kind
        "{\"ints\": {\"a\": 4294967296}}",                      // does not fit an int
        "{\"strings\": {\"a\": 1}}",                            // a number where a string belongs
        "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"x\"}}",  // one key, two kinds
        std::string("\xFF\xFE{}", 4),                           // not UTF-8
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // A new folder for each case keeps the files apart, and the changed data path makes the
        // next access load again without a Reload.
        folder = NewFolder();
        PersistentData::SetPath(folder);
        Log::ClearCapture();
        ASSERT_TRUE(Files::WriteText(SettingsFile(), text));

        // This first access triggers the load that finds the broken file.
        EXPECT_FALSE(SettingsStore::HasKey("a"));
        ASSERT_EQ(Log::Captured().size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(
            Log::Captured()[0].rfind("[SettingsStore] Could not read " + SettingsFile().string() + ": ", 0),
            0u)
            << Log::Captured()[0];

        const fs::path corrupt = folder / "settings.json.corrupt";
        EXPECT_FALSE(Files::Exists(SettingsFile()));
        EXPECT_EQ(Files::ReadText(corrupt), text);

        // Saving afterwards writes a good file and leaves the evidence alone.
        SettingsStore::SetInt("b", 1);
        SettingsStore::Save();
        SettingsStore::Reload();
        EXPECT_EQ(SettingsStore::GetInt("b"), 1);
        EXPECT_EQ(Files::ReadText(corrupt), text);
        // Still the one line from the failed load: neither the save nor the reload of the good
        // file logged anything.
        EXPECT_EQ(Log::Captured().size(), 1u);
    }
}

TEST_F(StorageSettingsStore, ChangingTheDataFolderReloadsFromIt) {
    const fs::path other = NewFolder();
    ASSERT_TRUE(Files::WriteText(folder / "settings.json", R"({"ints": {"slot": 1}})"));
    ASSERT_TRUE(Files::WriteText(other / "settings.json", R"({"ints": {"slot": 2}, "strings": {"x": "y"}})"));

    EXPECT_EQ(SettingsStore::GetInt("slot"), 1);
    // No Reload is needed: the next getter notices that the data folder has changed.
    PersistentData::SetPath(other);
    EXPECT_EQ(SettingsStore::GetInt("slot"), 2);
    EXPECT_EQ(SettingsStore::GetString("x"), "y");

    // This goes to the other folder's file, so the first folder must still say 1 when the store
    // returns to it.
    SettingsStore::SetInt("slot", 3);
    SettingsStore::Save();
    PersistentData::SetPath(folder);
    EXPECT_EQ(SettingsStore::GetInt("slot"), 1) << "the save went to the other folder";
}

// A file the game cannot read may hold the player's progress: it is not corrupt, so it is neither
// moved nor overwritten, and the game runs on defaults.
TEST_F(StorageSettingsStore, AFileThatCannotBeReadIsLeftUntouchedAndNeverSavedOver) {
    const std::string text = R"({"ints": {"progress": 41}})";
    struct Case {
        const char* name;
        // Puts the obstacle in place. The lambdas return nothing because gtest's ASSERT macros
        // need that; a failed one leaves the lambda, not the test.
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"read error",
         [&text](const fs::path& file) {
             ASSERT_TRUE(Files::WriteText(file, text));
             Files::SetReadErrorForTests(EACCES);
         },
         std::system_category().message(EACCES)},
        {"folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         "not a regular file"},
        {"FIFO in its place", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder = NewFolder();
        PersistentData::SetPath(folder);
        Log::ClearCapture();
        c.make(SettingsFile());

        // The default comes back instead of 41, since nothing was loaded. The change made next
        // lives in memory only, because Save must refuse to write.
        EXPECT_EQ(SettingsStore::GetInt("progress", -1), -1);
        SettingsStore::SetInt("progress", 1);
        SettingsStore::Save();
        // Lifted only after Save, so that loading and saving both ran under the error, and before
        // the file is read back below.
        Files::SetReadErrorForTests(0);

        EXPECT_THAT(Log::Captured(), ::testing::ElementsAre(
                                         "[SettingsStore] Could not read " + SettingsFile().string() + ": " +
                                         c.reason + "; running on defaults and leaving it untouched"));
        EXPECT_FALSE(Files::Exists(folder / "settings.json.corrupt"));
        // A folder or a FIFO has no text to compare, so it is enough that no regular file has
        // taken its place.
        if (c.reason == "not a regular file") {
            EXPECT_FALSE(fs::is_regular_file(SettingsFile())) << "nothing was saved in its place";
        } else {
            EXPECT_EQ(Files::ReadText(SettingsFile()), text);
        }
    }
}

TEST_F(StorageSettingsStore, AFileWithoutReadPermissionIsLeftUntouched) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files of any mode";
    }
    const std::string text = R"({"ints": {"progress": 41}})";
    ASSERT_TRUE(Files::WriteText(SettingsFile(), text));
    fs::permissions(SettingsFile(), fs::perms::none);

    EXPECT_EQ(SettingsStore::GetInt("progress", -1), -1);
    SettingsStore::SetInt("progress", 1);
    SettingsStore::Save();

    // Permissions are given back so that the test itself can read the file; the store has finished
    // with it by now.
    fs::permissions(SettingsFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Files::ReadText(SettingsFile()), text);
    // The failed load logged its line; the refused save added none.
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(StorageSettingsStore, AnOversizedFileIsCorruptWithoutBeingReadWhole) {
    // Just over the limit, and of the shape that takes the most memory to parse.
    ASSERT_TRUE(Files::WriteText(SettingsFile(), std::string((size_t{1} << 20) + 1, '[')));

    EXPECT_FALSE(SettingsStore::HasKey("a"));
    ASSERT_EQ(Log::Captured().size(), 1u);
    // The limit is 1 << 20 = 1048576 bytes and the file has one more. Being refused for its size,
    // it is moved aside like other corrupt files, at its full length.
    EXPECT_NE(Log::Captured()[0].find("larger than 1048576 bytes"), std::string::npos) << Log::Captured()[0];
    EXPECT_FALSE(Files::Exists(SettingsFile()));
    EXPECT_EQ(Files::Length(folder / "settings.json.corrupt"), (int64_t{1} << 20) + 1);
}

// The newest copy has no number and older ones move up by one with each failure. After the
// seventh, failure 3 sits under .4, while 1 and 2 are gone.
TEST_F(StorageSettingsStore, EachFailedLoadKeepsItsFileAndOnlyTheOldestAreDropped) {
    // Seven failures in a row: the newest five stay, newest first.
    for (int failure = 1; failure <= 7; ++failure) {
        ASSERT_TRUE(Files::WriteText(SettingsFile(), "broken " + std::to_string(failure)));
        // Each reload moves the broken file aside, which frees the name for the next round.
        SettingsStore::Reload();
    }
    const std::pair<const char*, const char*> kept[] = {
        {"settings.json.corrupt", "broken 7"},   {"settings.json.corrupt.1", "broken 6"},
        {"settings.json.corrupt.2", "broken 5"}, {"settings.json.corrupt.3", "broken 4"},
        {"settings.json.corrupt.4", "broken 3"},
    };
    for (const auto& [name, text] : kept) {
        EXPECT_EQ(Files::ReadText(folder / name), text) << name;
    }
    EXPECT_FALSE(Files::Exists(folder / "settings.json.corrupt.5"));
    EXPECT_EQ(Log::Captured().size(), 7u);
}

TEST_F(StorageSettingsStore, AFileThatCannotBeMovedAsideIsNotSavedOver) {
    ASSERT_TRUE(Files::WriteText(SettingsFile(), "broken"));
    // A non-empty folder under the evidence's name stops the move.
    fs::create_directories(folder / "settings.json.corrupt" / "inside");
    // All five names that evidence can take are occupied by folders that are not empty, so the
    // move cannot succeed by shifting older copies either.
    for (int age = 1; age < 5; ++age) {
        fs::create_directories(folder / ("settings.json.corrupt." + std::to_string(age)) / "inside");
    }

    // The setter triggers the load. Since the broken file could not be moved, the save that
    // follows must not replace it, and the load's line stays the only one logged.
    SettingsStore::SetInt("a", 1);
    SettingsStore::Save();

    EXPECT_EQ(Files::ReadText(SettingsFile()), "broken");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].find("leaving it untouched"), std::string::npos) << Log::Captured()[0];
}

// Keys are compared byte by byte, not as numbers: slot10 comes before slot9 because '1' sorts
// before '9'. The near misses slor and Slot1 show that the whole prefix must match, including its
// case.
TEST_F(StorageSettingsStore, KeysArePrefixListedOfBothKindsInByteOrder) {
    SettingsStore::SetString("slot10", "b");
    SettingsStore::SetInt("slot9", 1);
    SettingsStore::SetString("slot", "bare");
    SettingsStore::SetInt("slor", 2);
    SettingsStore::SetString("slotz", "c");
    SettingsStore::SetInt("Slot1", 3);

    EXPECT_THAT(SettingsStore::KeysStartingWith("slot"),
                ::testing::ElementsAre("slot", "slot10", "slot9", "slotz"));
    EXPECT_THAT(SettingsStore::KeysStartingWith("none"), ::testing::IsEmpty());
    EXPECT_EQ(SettingsStore::KeysStartingWith("").size(), 6u);
}

TEST_F(StorageSettingsStore, LoadingRemovesTemporariesOfWritersThatAreGone) {
    // Provides the id of a process that has ended. It is waited for below, since a child not yet
    // reaped would still count as running.
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    const fs::path ended = folder / (".settings.json.tmp-" + std::to_string(child) + "-0");
    const fs::path live = folder / (".settings.json.tmp-" + std::to_string(::getpid()) + "-9");
    ASSERT_TRUE(Files::WriteText(ended, "{"));
    ASSERT_TRUE(Files::WriteText(live, "{"));

    // Any getter will do: it makes the store load, and loading clears stale temporaries out of the
    // data folder. The one that carries this process's own id must stay.
    SettingsStore::GetInt("any");

    EXPECT_FALSE(Files::Exists(ended));
    EXPECT_TRUE(Files::Exists(live));
}

TEST_F(StorageSettingsStore, TextLoadsAndWritesLikeTheFileWithoutTouchingIt) {
    EXPECT_EQ(SettingsStore::LoadFromText(R"({"ints": {"a": 1}, "strings": {"b": "x"}})"), "");
    EXPECT_EQ(SettingsStore::GetInt("a"), 1);
    // A lone 0xFF is not valid UTF-8. The store accepts it, and it has to be replaced when the
    // text is written, since text that is not UTF-8 would be refused on load.
    SettingsStore::SetString("bad", std::string("\xFF", 1));
    const std::string text = SettingsStore::ToText();

    // Refused text gives back the reason in words and leaves the store empty, so the earlier key
    // is gone as well.
    EXPECT_EQ(SettingsStore::LoadFromText("[1]"), "the top level is not an object");
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_EQ(SettingsStore::LoadFromText(text), "") << text;
    EXPECT_EQ(SettingsStore::GetString("b"), "x");
    // The bad byte comes back as U+FFFD, the replacement character, which is EF BF BD in UTF-8.
    EXPECT_EQ(SettingsStore::GetString("bad"), "\xEF\xBF\xBD");
    EXPECT_FALSE(Files::Exists(SettingsFile()));
}

}  // namespace
}  // namespace Engine
