/*
 * Runs the save service in a stepped world with fake savables and real slot files. A savable reads
 * its record when it starts, raises `OnChange` when its state changes and is then queued; when the
 * service visits the channel, it asks the queued savables for their records and writes the next
 * slot. The tests place files of an earlier play before the first step, step real time until a
 * write has happened and read the slot back. The settings store takes part too: one key permits
 * reading the files, another keeps the time of the last save.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/saves/SavableObjectBase.h"
#include "economy/saves/SavesController.h"
#include "platform/core/Time.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "support/TestWorld.h"

namespace MainProject {
namespace {

// A savable on the mining-zone channel whose saved state is one number.
class FakeSavable : public SavableObjectBase {
public:
    std::string Name = "fake";
    int State = 0;
    // How often the service asked for the record, which shows whether repeated changes were
    // merged.
    int Updates = 0;
    // Tells a record that was found from a state that was merely left at its default.
    bool LoadedRecord = false;

    std::string GetSaveName() const override { return Name + "zns"; }
    int GetMask() const override { return 16; }
    // Without a channel or a record the savable keeps the state it has, as on a first play.
    void Load() override {
        GameSaveData* channel = GetSpecificSaveData();
        const MiningZoneSaveData* record =
            channel != nullptr ? channel->FindMiningZone(GetSaveName()) : nullptr;
        if (record != nullptr && !record->CompletedMiningZonesIds.empty()) {
            State = record->CompletedMiningZonesIds[0];
            LoadedRecord = true;
        }
    }
    // The record is made when the service asks for it, not when the state changes, so it holds the
    // latest state. The state has to fit 16 bits, the width of an index in the file.
    void UpdateSavableData() override {
        ++Updates;
        MiningZoneSaveData record;
        record.CompletedMiningZonesIds = {static_cast<uint16_t>(State)};
        GetSpecificSaveData()->AddMiningZone(GetSaveName(), record);
    }
    void Change(int state) {
        // Set before the event is raised, so that a listener already sees the new state.
        State = state;
        OnChange.Raise();
    }
};

class SavesControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SettingsStore::ResetForTests();
    }
    void TearDown() override {
        // The time scale is global, and a test that pauses the game must not leave the next one
        // paused.
        Engine::Time::SetTimeScale(1);
        Engine::SettingsStore::ResetForTests();
        TestWorld::TearDown();
    }

    SavesController& MakeService() { return Make("Saves").AddComponent<SavesController>(); }
    FakeSavable& MakeSavable(const std::string& name) {
        FakeSavable& savable = Make(name).AddComponent<FakeSavable>();
        // The name is replaced before the first step, when `Load` looks up the record under it.
        savable.Name = name;
        return savable;
    }

    static std::filesystem::path SlotPath(int slot) {
        // The name is spelled out here instead of being taken from the save code, so a change of
        // the file name format shows up as a failure.
        return Engine::PersistentData::Path() / ("Sa5_0_16_" + std::to_string(slot) + ".dat");
    }

    // A mining-channel file from an earlier play, and the key that lets the service read it.
    static void StoreEarlierPlay(const std::string& saveName, uint16_t state, int slot) {
        GameSaveData channel(true, false, false, false);
        MiningZoneSaveData record;
        record.CompletedMiningZonesIds = {state};
        channel.AddMiningZone(saveName, record);
        // A failed assertion returns from this helper only: the key below stays unset and the
        // calling test goes on.
        ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(slot), channel.WriteSaveData()));
        Engine::SettingsStore::SetInt(SavesController::SAVE_SCENE_PREFIX_NEW, 1);
    }

    static GameSaveData ReadSlot(int slot) {
        GameSaveData channel(true, false, false, false);
        const std::vector<uint8_t> bytes =
            Engine::Files::ReadAll(SlotPath(slot)).value_or(std::vector<uint8_t>{});
        // `EXPECT_TRUE` and not `ASSERT_TRUE`, which can't be used in a function that returns a
        // value.
        EXPECT_TRUE(channel.LoadFromStream(bytes, "slot"));
        return channel;
    }

    // Real seconds stepped, 0.05 s a frame, until the mining channel has written `writes` files.
    double StepUntilWrites(const SavesController& service, int writes, double limit = 10) {
        double elapsed = 0;
        // `writes` is the total since the service was made, not a number of further writes, so a
        // second call passes 2. The limit ends the loop when no write comes.
        while (service.SaveDatas()[0].Writes() < writes && elapsed < limit) {
            Step(1, 0.05);
            elapsed += 0.05;
        }
        return elapsed;
    }
};

TEST_F(SavesControllerTest, ChannelsInOrderAndTheirLookUp) {
    SavesController& service = MakeService();
    EXPECT_EQ(service.BiomIndex(), 0);
    const int masks[] = {16, 8, 4, 2};
    for (int index = 0; index < SavesController::CHANNEL_COUNT; ++index) {
        EXPECT_EQ(service.SaveDatas()[index].Mask(), masks[index]);
        EXPECT_EQ(service.GetSpecificData(masks[index]), &service.SaveDatas()[index]);
    }
    // The pattern 8 | 2 fits the channels at index 1 and 3, and the first in order is returned.
    // The 1 below is no channel's bit and gives null.
    EXPECT_EQ(service.GetSpecificData(8 | 2), &service.SaveDatas()[1]);
    EXPECT_EQ(service.GetSpecificData(1), nullptr);
    EXPECT_EQ(SavesController::Current(), &service);
}

TEST_F(SavesControllerTest, EverySavableReadsItsRecordFromTheStartOfTheLevel) {
    StoreEarlierPlay("earlyzns", 7, 2);
    // Made before the service: it still starts after the service has read the files.
    FakeSavable& early = MakeSavable("early");
    SavesController& service = MakeService();
    FakeSavable& unknown = MakeSavable("unknown");
    // The first step starts the service and the savables, so records can be checked only after it.
    Step();
    EXPECT_TRUE(early.LoadedRecord);
    EXPECT_EQ(early.State, 7);
    EXPECT_FALSE(unknown.LoadedRecord);
    EXPECT_EQ(service.SaveDatas()[0].LoadedFileName().value_or(""), "Sa5_0_16_2.dat");
}

TEST_F(SavesControllerTest, WithoutTheSaveKeyNoFileIsRead) {
    StoreEarlierPlay("earlyzns", 7, 1);
    // The helper has set the key; deleting it leaves a good file in place, so that only the
    // missing key can keep it from being read.
    Engine::SettingsStore::DeleteKey(SavesController::SAVE_SCENE_PREFIX_NEW);
    FakeSavable& early = MakeSavable("early");
    SavesController& service = MakeService();
    Step();
    EXPECT_FALSE(early.LoadedRecord);
    EXPECT_EQ(service.SaveDatas()[0].RecordCount(), 0u);
}

TEST_F(SavesControllerTest, AChannelIsVisitedEvery2Point4RealSecondsAlsoPaused) {
    SavesController& service = MakeService();
    FakeSavable& savable = MakeSavable("zone");
    Step();
    // Game time stands still from here on, so any write below must have been driven by real time.
    Engine::Time::SetTimeScale(0);
    const float pausedAt = Engine::Time::GameTime();
    savable.Change(3);
    savable.Change(4);
    const double first = StepUntilWrites(service, 1);
    // A quarter of the 2.4 s cycle, which fits four channels visited 0.6 s apart with the mining
    // channel first. The tolerance covers frames of 0.05 s.
    EXPECT_NEAR(first, 0.6, 0.1);
    EXPECT_EQ(savable.Updates, 1);  // queued once however often it changed

    // Nothing queued: the visits write nothing.
    Step(60, 0.05);
    // The 60 frames make 3 s, longer than a whole cycle, so the mining channel has had a visit
    // with an empty queue.
    EXPECT_EQ(service.SaveDatas()[0].Writes(), 1);

    savable.Change(5);
    const double second = StepUntilWrites(service, 2);
    // The change can fall anywhere in the cycle, so only the longest wait is bounded, with two
    // frames to spare.
    EXPECT_LT(second, 2.4 + 0.1);
    // The first write went to slot 1, so this one is in slot 2.
    EXPECT_EQ(ReadSlot(2).FindMiningZone("zonezns")->CompletedMiningZonesIds, (std::vector<uint16_t>{5}));
    EXPECT_EQ(Engine::Time::GameTime(), pausedAt);
}

TEST_F(SavesControllerTest, ASaveWritesBackOtherLevelsRecordsAndMarksTheStore) {
    // No savable of this level has this name, so its record can reach the new file only by being
    // loaded and written back with the rest.
    StoreEarlierPlay("elsewherezns", 9, 1);
    SavesController& service = MakeService();
    FakeSavable& savable = MakeSavable("zone");
    Step();
    savable.Change(2);
    StepUntilWrites(service, 1);

    // The loaded slot 1 is written again: the counter starts at 0 every level.
    const GameSaveData written = ReadSlot(1);
    ASSERT_NE(written.FindMiningZone("elsewherezns"), nullptr);
    EXPECT_EQ(written.FindMiningZone("elsewherezns")->CompletedMiningZonesIds, (std::vector<uint16_t>{9}));
    ASSERT_NE(written.FindMiningZone("zonezns"), nullptr);

    Engine::SettingsStore::Reload();
    EXPECT_EQ(Engine::SettingsStore::GetInt(SavesController::SAVE_SCENE_PREFIX_NEW), 1);
    const std::string time = Engine::SettingsStore::GetString(SavesController::SAVE_LAST_SAVE_TIME);
    ASSERT_FALSE(time.empty());
    // The time is stored as a signed number in text, negative here, and must come back from
    // `GetLastSaveTimeInt64` digit for digit.
    EXPECT_EQ(time[0], '-');
    EXPECT_EQ(std::to_string(SavesController::GetLastSaveTimeInt64()), time);
    const auto saved = SavesController::GetLastSaveTime();
    ASSERT_TRUE(saved.has_value());
    // Half a minute leaves room for a slow run while still catching a time that was converted
    // wrongly, for example by a time zone.
    EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - *saved), std::chrono::seconds(30));
}

TEST_F(SavesControllerTest, AnUnparsableSaveTimeReadsAsNoKey) {
    // "-12x" must not pass as -12 because of its valid beginning, and the last text has more
    // digits than 64 bits can hold. Both read as 0, which stands for no time.
    for (const char* text : {"", "abc", "-12x", "99999999999999999999999"}) {
        SCOPED_TRACE(text);
        Engine::SettingsStore::SetString(SavesController::SAVE_LAST_SAVE_TIME, text);
        EXPECT_EQ(SavesController::GetLastSaveTimeInt64(), 0);
        EXPECT_FALSE(SavesController::GetLastSaveTime().has_value());
    }
}

TEST_F(SavesControllerTest, QueuedSaversByNameAndDestroyedOnesSkipped) {
    SavesController& service = MakeService();
    // Two objects with one save name share one place in the queue and one record in the file.
    FakeSavable& first = MakeSavable("same");
    FakeSavable& second = MakeSavable("same");
    FakeSavable& doomed = MakeSavable("doomed");
    Step();
    first.Change(1);
    doomed.Change(8);
    second.Change(2);
    // Destroyed after it was queued and before the visit, so the service meets a queue entry whose
    // object is gone.
    Engine::SceneObject::Destroy(doomed.GetObject());
    StepUntilWrites(service, 1);
    EXPECT_EQ(first.Updates, 0);  // replaced in the queue by the later saver of the same name
    EXPECT_EQ(second.Updates, 1);
    const GameSaveData written = ReadSlot(1);
    EXPECT_EQ(written.FindMiningZone("samezns")->CompletedMiningZonesIds, (std::vector<uint16_t>{2}));
    // The destroyed savable must leave no record, although its change was raised in time.
    EXPECT_EQ(written.FindMiningZone("doomedzns"), nullptr);
}

TEST_F(SavesControllerTest, ClearStopsTheRoutineAndEmptiesTheChannels) {
    StoreEarlierPlay("earlyzns", 7, 1);
    SavesController& service = MakeService();
    FakeSavable& savable = MakeSavable("zone");
    Step();
    savable.Change(1);
    // Called with a saver queued and a record loaded from file, so there is something of both
    // kinds to drop.
    service.Clear();
    // These 5 s span two full cycles, so a routine still running would have come to the mining
    // channel.
    Step(100, 0.05);
    EXPECT_EQ(service.BiomIndex(), -1);
    EXPECT_EQ(service.SaveDatas()[0].Writes(), 0);
    // Zero although "earlyzns" was loaded at the start: clearing empties the channel in memory
    // too.
    EXPECT_EQ(service.SaveDatas()[0].RecordCount(), 0u);
    EXPECT_FALSE(service.SaveDatas()[0].HasWaitedSavers());
}

}  // namespace
}  // namespace MainProject
