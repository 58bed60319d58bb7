#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "economy/saves/GameSaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace MainProject {

/// The level's save service. When it wakes it reads every save channel from the newest of its files
/// that loads (before any savable object starts and reads its record), then visits one channel every
/// 0.6 s of real time, pauses included, and writes the channel when savers are queued in it. The
/// files are shared by all levels: a channel writes back the records of other levels' objects too.
class SavesController : public Engine::Component {
public:
    /// Settings-store key set to 1 by every save; without it no file is read.
    static constexpr const char* SAVE_SCENE_PREFIX_NEW = "PP_SS-N";
    /// Settings-store key of the last save's time, the signed decimal text of its 64-bit binary date.
    static constexpr const char* SAVE_LAST_SAVE_TIME = "PP_S_TIME";
    /// Seconds of real time between two autosave visits.
    static constexpr float AUTO_SAVE_DELAY = 0.6f;
    static constexpr int CHANNEL_COUNT = 4;

    SavesController();

    /// The loaded level's save service; without a level context (tools, tests) the first one in the
    /// loaded scenes; else null.
    static SavesController* Current();

    void Awake() override;

    /// The first channel, in channel order, whose mask shares a bit with `mask`; else null.
    GameSaveData* GetSpecificData(int mask);
    /// The channels: mining zones (16), build zones (8), factories (4), health (2).
    const std::array<GameSaveData, CHANNEL_COUNT>& SaveDatas() const { return saveDatas; }
    /// The area index in the file names: -1 until the service wakes, then 0.
    int BiomIndex() const { return biomIndex; }

    /// Makes the four channels and reads each from its newest file that loads.
    void Load();
    /// Writes the channel when savers are queued in it, after each has put its record in.
    void AutoSave(GameSaveData& channel);
    /// Writes the channel to its next slot and, when written, records the save in the settings store.
    void Save(GameSaveData& channel);
    /// `Save` for a channel outside a level (tools, tests).
    static bool SaveChannel(GameSaveData& channel, const std::filesystem::path& folder, int biomIndex);

    /// The time of the last save; nothing without the key or when it does not parse.
    static std::optional<std::chrono::system_clock::time_point> GetLastSaveTime();
    /// The stored 64-bit value; 0 without the key or when it does not parse.
    static int64_t GetLastSaveTimeInt64();

    /// Stops the autosave routine and empties every channel's queue.
    void ClearInGameController();
    /// Back to the state before waking, channels emptied.
    void Clear();

    template <class V>
    void VisitFields(V&) {}

private:
    static std::array<GameSaveData, CHANNEL_COUNT> MakeChannels();
    Engine::Routine SaveRoutine();

    std::array<GameSaveData, CHANNEL_COUNT> saveDatas;
    int biomIndex = -1;
    Engine::RoutineHandle saveRoutine;
};

}  // namespace MainProject
