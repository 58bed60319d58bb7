// A player can lose power or kill the game at any moment of a save. A child process saves one channel
// over and over and is killed at a seeded moment; every time, the files must still give the last save
// it reported finished, or the one it was writing, never a mix of two or nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "economy/saves/GameSaveData.h"
#include "economy/saves/SavesController.h"
#include "platform/core/Log.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"

namespace MainProject {
namespace {

namespace fs = std::filesystem;

constexpr int ZONES = 5;
constexpr int ROUNDS = 30;

// Every zone holds the state, repeated a number of times that changes with it, so that bytes of two
// different saves cannot parse as one.
void FillState(GameSaveData& channel, uint16_t state) {
    for (int zone = 0; zone < ZONES; ++zone) {
        MiningZoneSaveData record;
        record.CompletedMiningZonesIds.assign(1 + (state + zone) % 7, state);
        channel.AddMiningZone("zone" + std::to_string(zone) + "zns", record);
    }
}

// The state all zones agree on; 0 for an empty channel, -1 for a mix.
int StateOf(const GameSaveData& channel) {
    if (channel.RecordCount() == 0) {
        return 0;
    }
    const MiningZoneSaveData* first = channel.FindMiningZone("zone0zns");
    if (channel.RecordCount() != ZONES || first == nullptr || first->CompletedMiningZonesIds.empty()) {
        return -1;
    }
    const uint16_t state = first->CompletedMiningZonesIds[0];
    GameSaveData expected(true, false, false, false);
    FillState(expected, state);
    return expected == channel ? state : -1;
}

[[noreturn]] void SaveUntilKilled(const fs::path& folder, int reportTo) {
    GameSaveData channel(true, false, false, false);
    channel.LoadNewest(folder, 0);
    int state = StateOf(channel);
    for (int save = 0; save < 1000; ++save) {
        ++state;
        FillState(channel, static_cast<uint16_t>(state));
        if (SavesController::SaveChannel(channel, folder, 0)) {
            const int32_t finished = state;
            if (::write(reportTo, &finished, sizeof finished) != sizeof finished) {
                break;
            }
        }
        ::usleep(20000);
    }
    ::_exit(3);  // never reached in a working test: the parent kills it long before
}

class SaveKillLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("townhold-save-kills-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(folder);
        Engine::PersistentData::SetPath(folder);
        Engine::SettingsStore::ResetForTests();
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearCapture();
    }
    void TearDown() override {
        Engine::Log::ClearCapture();
        Engine::Log::SetEchoToStderr(true);
        Engine::SettingsStore::ResetForTests();
        Engine::PersistentData::SetPath({});
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

TEST_F(SaveKillLoopTest, EveryLoadAfterAKillGivesTheLastFinishedSaveOrTheNext) {
    std::mt19937 random(22);
    int known = 0;  // the state the files held after the last round
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveUntilKilled(folder, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // On a loaded machine a child may need longer than the whole window just to start, so every other
        // round waits for its first finished save before the kill moment is drawn.
        int lastReported = known;
        int32_t finished = 0;
        if (round % 2 == 0 && ::read(pipeEnds[0], &finished, sizeof finished) == sizeof finished) {
            lastReported = finished;
        }
        ::usleep(static_cast<useconds_t>(1000 * std::uniform_int_distribution<int>(0, 160)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";

        while (::read(pipeEnds[0], &finished, sizeof finished) == sizeof finished) {
            lastReported = finished;
        }
        ::close(pipeEnds[0]);

        GameSaveData loaded(true, false, false, false);
        loaded.LoadNewest(folder, 0);
        const int state = StateOf(loaded);
        EXPECT_TRUE(state == lastReported || state == lastReported + 1)
            << "loaded " << state << ", last reported " << lastReported;
        EXPECT_TRUE(Engine::Log::Captured().empty());
        Engine::Log::ClearCapture();
        known = state;
    }
    EXPECT_GE(known, ROUNDS / 2);  // the children got to save, not only to start
}

}  // namespace
}  // namespace MainProject
