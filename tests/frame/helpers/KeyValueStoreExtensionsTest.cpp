/*
 * Checks that byte arrays survive a round trip through the settings store, where they are kept as
 * Base64 text. Each test gets its own data folder, and the store and log are reset around it
 * because both are shared by the whole process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/helpers/KeyValueStoreExtensions.h"
#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using Engine::SettingsStore;
using Helpers::KeyValueStoreExtensions;
using Bytes = std::vector<uint8_t>;

class FrameKeyValueStoreExtensions : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes running at the same time, and the counter
        // separates tests within one process.
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("townhold-bytes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
        Engine::PersistentData::SetPath(folder);
        // Reset after the path is set, so that settings held from an earlier test don't show up
        // under the new folder.
        SettingsStore::ResetForTests();
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearCapture();
    }
    void TearDown() override {
        SettingsStore::ResetForTests();
        Engine::PersistentData::SetPath({});
        Engine::Log::ClearCapture();
        Engine::Log::SetEchoToStderr(true);
        // With an error code, remove_all reports failure without throwing, so a leftover folder
        // can't fail a test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

TEST_F(FrameKeyValueStoreExtensions, BytesAreKeptAsStandardBase64) {
    // One, two and three bytes cover both padding lengths and none. The last row yields "+" and
    // "/", the two characters in which the standard alphabet differs from the URL-safe one.
    const std::vector<std::pair<Bytes, std::string>> table{{{'M'}, "TQ=="},
                                                           {{'M', 'a'}, "TWE="},
                                                           {{'M', 'a', 'n'}, "TWFu"},
                                                           {{0xFB, 0xFF, 0x00, 0x3E}, "+/8APg=="}};
    for (const auto& [bytes, text] : table) {
        EXPECT_TRUE(KeyValueStoreExtensions::SetBytesArray("blob", bytes));
        EXPECT_EQ(SettingsStore::GetString("blob"), text);
        EXPECT_EQ(KeyValueStoreExtensions::GetBytesArray("blob"), bytes);
    }
}

// An empty array is refused: false is returned, no key is written and the message names the key.
// On reading, an absent key and text with padding in the middle both give an empty array.
TEST_F(FrameKeyValueStoreExtensions, EmptyArraysAbsentKeysAndBadTextGiveNothing) {
    EXPECT_FALSE(KeyValueStoreExtensions::SetBytesArray("blob", {}));
    EXPECT_FALSE(SettingsStore::HasKey("blob"));
    EXPECT_EQ(Engine::Log::Captured(),
              (std::vector<std::string>{"The bytes array cannot have 0 entries when setting blob"}));

    EXPECT_TRUE(KeyValueStoreExtensions::GetBytesArray("missing").empty());
    SettingsStore::SetString("bad", "T=Fu");
    EXPECT_TRUE(KeyValueStoreExtensions::GetBytesArray("bad").empty());
}

}  // namespace
