/*
 * Exercises one save channel against real files in a temporary folder. Helpers build the bytes of
 * good and damaged files, the tests put them into numbered slots with chosen write times, and then
 * the channel loads the newest file that parses or writes the next slot in rotation. Results are
 * read back through `StateOf`, which reduces a channel to one number, and through the captured
 * log, which must hold exactly the expected errors.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "economy/saves/GameSaveData.h"
#include "economy/saves/format/SaveSlots.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace MainProject {
namespace {

namespace fs = std::filesystem;

// The mask of a channel that keeps only mining zones; it is also part of the slot's file name.
constexpr int MINING_MASK = 16;

class GameSaveDataTest : public ::testing::Test {
protected:
    // The process id and the counter together give each test its own folder, also when several
    // test processes run at once. Errors are expected in these tests, so they are captured and not
    // echoed.
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("townhold-saves-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearCapture();
    }
    void TearDown() override {
        Engine::Log::ClearCapture();
        Engine::Log::SetEchoToStderr(true);
        // With an error code, a folder that can't be removed doesn't throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static GameSaveData MiningChannel() { return GameSaveData(true, false, false, false); }

    // A mining channel's file whose one zone "zone" holds the index `state`.
    static std::vector<uint8_t> StateFile(uint16_t state) {
        GameSaveData data = MiningChannel();
        MiningZoneSaveData record;
        record.CompletedMiningZonesIds = {state};
        data.AddMiningZone("zone", record);
        return data.WriteSaveData();
    }

    // A good mining section ("leak"), then a build-zone section cut short.
    static std::vector<uint8_t> CorruptFile() {
        GameSaveData data = MiningChannel();
        data.AddMiningZone("leak", MiningZoneSaveData{});
        std::vector<uint8_t> bytes = data.WriteSaveData();
        // The last 12 bytes are the three empty sections after the mining section, a 4-byte count
        // of 0 each. In their place come a count of 1 and a key length of 9 with no key behind it,
        // so reading fails only after the mining section has been parsed.
        bytes.resize(bytes.size() - 12);
        bytes.insert(bytes.end(), {1, 0, 0, 0, 9});
        return bytes;
    }

    // Gives -1 both for a missing record and for one that doesn't hold exactly one index, so a
    // wrong record can't pass for a state.
    static int StateOf(const GameSaveData& data) {
        const MiningZoneSaveData* record = data.FindMiningZone("zone");
        return record != nullptr && record->CompletedMiningZonesIds.size() == 1
                   ? record->CompletedMiningZonesIds[0]
                   : -1;
    }

    fs::path SlotPath(int slot) const { return folder / SaveSlots::GetAutoSaveName(0, MINING_MASK, slot); }

    // Files written in quick succession may get equal or too close times, so the tests set the
    // times themselves.
    void SetWriteTime(int slot, int secondsAfterBase) const {
        fs::last_write_time(SlotPath(slot), base + std::chrono::seconds(secondsAfterBase));
    }

    fs::path folder;
    // One base for all slots of a test, so that offsets compare exactly; an hour back keeps times
    // a few seconds later in the past.
    const fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(1);
};

// The four flags stand for the bits 16, 8, 4 and 2 in that order, so all of them give 30. A
// channel matches a pattern when they share a bit: the health channel's 2 is not in 16 | 8 | 4 =
// 28. The flags also decide which maps exist.
TEST_F(GameSaveDataTest, MasksAndFileNames) {
    EXPECT_EQ(GameSaveData::BoolArrayToInt(true, false, false, false), 16);
    EXPECT_EQ(GameSaveData::BoolArrayToInt(false, true, false, false), 8);
    EXPECT_EQ(GameSaveData::BoolArrayToInt(false, false, true, false), 4);
    EXPECT_EQ(GameSaveData::BoolArrayToInt(false, false, false, true), 2);
    EXPECT_EQ(GameSaveData::BoolArrayToInt(true, true, true, true), 30);
    EXPECT_EQ(GameSaveData(false, true, false, false).GetAutoSaveName(0, 1), "Sa5_0_8_1.dat");
    GameSaveData health(false, false, false, true);
    EXPECT_TRUE(health.SpecificOnPattern(2));
    EXPECT_FALSE(health.SpecificOnPattern(16 | 8 | 4));
    EXPECT_TRUE(health.Healtses.has_value());
    EXPECT_FALSE(health.MiningZones.has_value());
}

// Each case fills the slots, loads once and compares the chosen file, its state and the number of
// logged errors. In "NewestLoads" the times are 1, 3 and 2, so slot 1 wins and gives state 2. In
// "EqualTimesKeepSlotOrder" nothing tells the files apart by time, so slot 0 wins.
TEST_F(GameSaveDataTest, SlotTable) {
    enum class Kind { State1, State2, State3, Corrupt, Version6, Empty, Directory };
    struct Slot {
        int slot;
        Kind kind;
        int writeTime;  ///< seconds after a base an hour ago
    };
    struct Case {
        const char* name;
        std::vector<Slot> slots;
        int loadedSlot;  ///< -1: nothing loads
        int state;       ///< the loaded zone index; -1 for none
        // One line for each corrupt file tried; an empty file, a directory or another version adds
        // none.
        size_t errorLines;
    };
    const std::vector<Case> cases = {
        {"NoFiles", {}, -1, -1, 0},
        {"NewestLoads", {{0, Kind::State1, 1}, {1, Kind::State2, 3}, {2, Kind::State3, 2}}, 1, 2, 0},
        {"NewestCorruptFallsBackEmptied", {{1, Kind::Corrupt, 3}, {2, Kind::State3, 2}}, 2, 3, 1},
        {"EqualTimesKeepSlotOrder",
         {{0, Kind::State1, 5}, {1, Kind::State2, 5}, {2, Kind::State3, 5}},
         0,
         1,
         0},
        {"EmptyFileIsNotListed", {{2, Kind::Empty, 9}, {0, Kind::State1, 1}}, 0, 1, 0},
        {"OtherVersionIgnoredSilently", {{0, Kind::Version6, 9}, {1, Kind::State2, 1}}, 1, 2, 0},
        {"AllFailEmptyChannel",
         {{0, Kind::Corrupt, 1}, {1, Kind::Corrupt, 2}, {2, Kind::Corrupt, 3}},
         -1,
         -1,
         3},
        {"DirectoryAtSlotIsNotListed", {{1, Kind::Directory, 9}, {0, Kind::State1, 1}}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture makes the folder once per test, not per case, so files of the case before
        // must be cleared here.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Engine::Log::ClearCapture();
        for (const Slot& slot : c.slots) {
            switch (slot.kind) {
                case Kind::State1:
                    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(slot.slot), StateFile(1)));
                    break;
                case Kind::State2:
                    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(slot.slot), StateFile(2)));
                    break;
                case Kind::State3:
                    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(slot.slot), StateFile(3)));
                    break;
                case Kind::Corrupt:
                    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(slot.slot), CorruptFile()));
                    break;
                case Kind::Version6: {
                    std::vector<uint8_t> bytes = StateFile(1);
                    // The version takes the first two bytes. Changing only the first leaves the
                    // records readable, so nothing but the version can make the load pass this
                    // file over.
                    bytes[0] = 6;
                    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(slot.slot), bytes));
                    break;
                }
                case Kind::Empty:
                    // The file exists with no bytes. It is given the newest time in its case, so
                    // the load would try it first if it were listed.
                    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(slot.slot), {}));
                    break;
                case Kind::Directory:
                    fs::create_directories(SlotPath(slot.slot));
                    break;
            }
            // Has to follow the write, which itself sets the file's time.
            SetWriteTime(slot.slot, slot.writeTime);
        }

        GameSaveData channel = MiningChannel();
        channel.LoadNewest(folder, 0);
        if (c.loadedSlot < 0) {
            EXPECT_FALSE(channel.LoadedFileName().has_value());
        } else {
            EXPECT_EQ(channel.LoadedFileName().value_or(""),
                      SaveSlots::GetAutoSaveName(0, MINING_MASK, c.loadedSlot));
        }
        EXPECT_EQ(StateOf(channel), c.state);
        // "leak" sits in the intact section of the corrupt files. Finding it would mean that a
        // failed load left its first records in the channel, to be mixed with those of the next
        // file.
        EXPECT_EQ(channel.FindMiningZone("leak"), nullptr);
        EXPECT_EQ(channel.RecordCount(), c.state < 0 ? 0u : 1u);
        EXPECT_EQ(Engine::Log::Captured().size(), c.errorLines);
    }
}

TEST_F(GameSaveDataTest, AListedFileGoneWhenOpenedIsReportedAndTheNextOneLoads) {
    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(2), StateFile(2)));
    GameSaveData channel = MiningChannel();
    // The list is made by hand, because a listing of the folder would not name slot 0, which has
    // no file. This is the state after a file vanishes between listing and opening.
    const std::vector<std::string> listed = {SaveSlots::GetAutoSaveName(0, MINING_MASK, 0),
                                             SaveSlots::GetAutoSaveName(0, MINING_MASK, 2)};
    EXPECT_EQ(SaveSlots::LoadFirstThatLoads(channel, folder, listed), listed[1]);
    EXPECT_EQ(Engine::Log::Captured(), (std::vector<std::string>{"File not found"}));
    EXPECT_EQ(StateOf(channel), 2);
}

TEST_F(GameSaveDataTest, WritesRotateFromSlotOneWhicheverFileLoaded) {
    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(1), StateFile(7)));
    GameSaveData channel = MiningChannel();
    channel.LoadNewest(folder, 0);
    ASSERT_EQ(StateOf(channel), 7);
    // The counter starts at 0 and moves on before each write, wrapping after slot 2, which gives
    // 1, 2, 0, 1. Loading from slot 1 doesn't shift it, so the first write replaces the very file
    // that was loaded.
    for (int expectedSlot : {1, 2, 0, 1}) {
        channel.AddMiningZone("zone", {});
        ASSERT_TRUE(channel.WriteNextSlot(folder, 0));
        EXPECT_EQ(channel.AutoSaveCounter(), expectedSlot);
        // Writing leaves the records in the channel, so serialising it again must give the bytes
        // of the file.
        EXPECT_EQ(Engine::Files::ReadAll(SlotPath(expectedSlot)).value_or(std::vector<uint8_t>{}),
                  channel.WriteSaveData());
    }
    EXPECT_EQ(channel.Writes(), 4);
}

TEST_F(GameSaveDataTest, AFailedWriteLogsOnceLeavesOlderSlotsAndMovesOn) {
    ASSERT_TRUE(Engine::Files::WriteAll(SlotPath(0), StateFile(1)));
    // A directory in the place of slot 1, the first slot to be written, makes that write fail.
    fs::create_directories(SlotPath(1));
    GameSaveData channel = MiningChannel();
    channel.LoadNewest(folder, 0);
    channel.AddMiningZone("other", {});

    EXPECT_FALSE(channel.WriteNextSlot(folder, 0));
    EXPECT_EQ(Engine::Log::Captured().size(), 1u);
    // The file that was loaded must survive the failed write byte for byte, as it is the only good
    // save at this point.
    EXPECT_EQ(Engine::Files::ReadAll(SlotPath(0)).value_or(std::vector<uint8_t>{}), StateFile(1));
    // Counts finished writes only, while the slot counter has moved on to 1 despite the failure.
    EXPECT_EQ(channel.Writes(), 0);

    // The records stay for the next write, which goes to the next slot.
    EXPECT_TRUE(channel.WriteNextSlot(folder, 0));
    EXPECT_EQ(channel.AutoSaveCounter(), 2);
    // A fresh channel shows what reached the file: the record loaded from slot 0 and the one added
    // before the failed write.
    GameSaveData reread = MiningChannel();
    ASSERT_TRUE(
        reread.LoadFromStream(Engine::Files::ReadAll(SlotPath(2)).value_or(std::vector<uint8_t>{}), "2"));
    EXPECT_EQ(StateOf(reread), 1);
    EXPECT_NE(reread.FindMiningZone("other"), nullptr);
}

}  // namespace
}  // namespace MainProject
