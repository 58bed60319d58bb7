/*
 * Checks values that are cached in an object and kept in the settings store under a key. The tests
 * work from both sides: they write through the object and read the store, or fill the store first
 * and build the object on top. Reload is the tool that tells disk from memory, since it drops
 * whatever was set but not saved. Each test runs in its own temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "frame/values/StoredBoolValue.h"
#include "frame/values/StoredIntValue.h"
#include "frame/values/StoredStringValue.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"

namespace {

using Shared::StoredBoolValue;
using Shared::StoredIntValue;
using Shared::StoredStringValue;

namespace fs = std::filesystem;
using Engine::SettingsStore;

class FrameStoredValue : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests within one process and the process id separates test
        // programs running side by side, so no two share a folder.
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("townhold-stored-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
        Engine::PersistentData::SetPath(folder);
        SettingsStore::ResetForTests();
    }
    void TearDown() override {
        // The store is static and would carry its settings into the next test if it were not
        // reset.
        SettingsStore::ResetForTests();
        Engine::PersistentData::SetPath({});
        std::error_code ignored;
        // With an error code passed in, a folder that cannot be removed does not make the teardown
        // throw.
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

TEST_F(FrameStoredValue, ReadsTheDefaultWithoutWritingIt) {
    StoredIntValue count("count", 4);
    StoredStringValue name("name", "nobody");
    StoredBoolValue enabled("enabled", true);
    EXPECT_EQ(count.Value(), 4);
    EXPECT_EQ(name.Value(), "nobody");
    EXPECT_TRUE(enabled.Value());
    // Reading a default must not create the key, or a later change of the default would never
    // reach the user.
    EXPECT_FALSE(count.HasSavedValue());
    EXPECT_FALSE(name.HasSavedValue());
    EXPECT_FALSE(enabled.HasSavedValue());
}

TEST_F(FrameStoredValue, AChangingWriteIsOnDiskAtOnce) {
    StoredIntValue count("count", 0);
    StoredStringValue name("name", "");
    StoredBoolValue enabled("enabled", true);
    count.SetValue(12);
    name.SetValue("Ilse");
    enabled.SetValue(false);
    EXPECT_TRUE(count.HasSavedValue());

    // No save is called here, so the values can survive the reload only if SetValue wrote them to
    // disk itself.
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("count"), 12);
    EXPECT_EQ(SettingsStore::GetString("name"), "Ilse");
    // A bool is stored as an integer. The fallback of -1 tells a stored false, which is 0, from a
    // key that is absent.
    EXPECT_EQ(SettingsStore::GetInt("enabled", -1), 0);
    EXPECT_EQ(StoredIntValue("count", 0).Value(), 12);
    EXPECT_FALSE(StoredBoolValue("enabled", true).Value());
}

TEST_F(FrameStoredValue, AnEqualWriteDoesNotTouchTheStore) {
    SettingsStore::SetInt("count", 3);
    SettingsStore::SetString("name", "a");
    SettingsStore::SetInt("enabled", 1);
    // The objects read the store as they are built: nothing asks for their values before the store
    // changes below, yet they still hold 3, "a" and true.
    StoredIntValue count("count", 0);
    StoredStringValue name("name", "");
    StoredBoolValue enabled("enabled", false);
    // Other code changes the store; the cache does not see it.
    SettingsStore::SetInt("count", 9);
    SettingsStore::SetString("name", "b");
    SettingsStore::SetInt("enabled", 7);

    // The comparison is with the cached 3, not with the 9 now in the store, so the call returns
    // without writing and the 9 stays.
    count.SetValue(3);
    name.SetValue("a");
    enabled.SetValue(true);
    EXPECT_EQ(count.Value(), 3);
    EXPECT_EQ(SettingsStore::GetInt("count"), 9);
    EXPECT_EQ(SettingsStore::GetString("name"), "b");
    EXPECT_EQ(SettingsStore::GetInt("enabled"), 7);
    SettingsStore::Reload();
    // SetInt alone changes memory only. Had one of the equal writes saved the store, the key would
    // have survived the reload.
    EXPECT_FALSE(SettingsStore::HasKey("count")) << "nothing was saved";
}

TEST_F(FrameStoredValue, AnyNonZeroIntegerReadsAsTrue) {
    SettingsStore::SetInt("five", 5);
    SettingsStore::SetInt("minus", -1);
    SettingsStore::SetInt("zero", 0);
    EXPECT_TRUE(StoredBoolValue("five", false).Value());
    EXPECT_TRUE(StoredBoolValue("minus", false).Value());
    // A stored 0 counts as a saved value and wins over the default of true.
    EXPECT_FALSE(StoredBoolValue("zero", true).Value());
}

}  // namespace
