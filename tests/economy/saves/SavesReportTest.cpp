/*
 * Checks the saves report as JSON: before a controller exists it lists no channels, and after one
 * has started and saved it lists four, from mask 16 down to mask 2. The fixture resets the
 * settings store on both sides of a test, so a value stored here cannot reach the next one.
 */
#include <gtest/gtest.h>

#include "economy/saves/SavesController.h"
#include "economy/saves/SavesReport.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "support/TestWorld.h"

namespace MainProject {
namespace {

class SavesReportTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SettingsStore::ResetForTests();
    }
    void TearDown() override {
        Engine::SettingsStore::ResetForTests();
        TestWorld::TearDown();
    }
};

TEST_F(SavesReportTest, ListsEveryChannelWithItsFileRecordsAndWrites) {
    EXPECT_EQ(SavesReportSection(), Engine::Json::parse(R"({"channels": []})"));

    // The file and the setting must be in place before the controller is added, because the report
    // expects mask 2 to have loaded this file with its two records.
    GameSaveData earlier(false, false, false, true);
    earlier.AddHealth("Wall", HealthSaveData{});
    earlier.AddHealth("Gate", HealthSaveData{});
    ASSERT_TRUE(
        Engine::Files::WriteAll(Engine::PersistentData::Path() / "Sa5_0_2_0.dat", earlier.WriteSaveData()));
    Engine::SettingsStore::SetInt(SavesController::SAVE_SCENE_PREFIX_NEW, 1);

    SavesController& service = Make("Saves").AddComponent<SavesController>();
    // Saving raises the write count of mask 2 to 1, while its loaded name stays that of the
    // earlier file.
    service.Save(*service.GetSpecificData(2));

    EXPECT_EQ(SavesReportSection(), Engine::Json::parse(R"({"channels": [
        {"mask": 16, "loaded": null, "records": 0, "writes": 0},
        {"mask": 8, "loaded": null, "records": 0, "writes": 0},
        {"mask": 4, "loaded": null, "records": 0, "writes": 0},
        {"mask": 2, "loaded": "Sa5_0_2_0.dat", "records": 2, "writes": 1}]})"));
}

}  // namespace
}  // namespace MainProject
