/*
 * Runs four save channels against their files. Waking sets the area index, loads the channels and
 * starts an endless routine that visits them in turn. A visit has the queued savers refresh their
 * records, then writes the channel to its next slot. Only a successful write touches the settings
 * store, which holds the flag that lets a later load read files and the time that the two time
 * getters parse.
 */
#include "economy/saves/SavesController.h"

#include <charconv>
#include <string>
#include <system_error>

#include "economy/saves/SavableObjectBase.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Find.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/DateTimeBinary.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"

namespace MainProject {

TOWNHOLD_COMPONENT(SavesController);

namespace {

std::optional<int64_t> StoredSaveTime() {
    if (!Engine::SettingsStore::HasKey(SavesController::SAVE_LAST_SAVE_TIME)) {
        return std::nullopt;
    }
    const std::string text = Engine::SettingsStore::GetString(SavesController::SAVE_LAST_SAVE_TIME);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [parsedTo, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "12x" stops the parse before the end and counts as no
    // time.
    if (error != std::errc() || parsedTo != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

SavesController::SavesController() : saveDatas(MakeChannels()) {}

std::array<GameSaveData, SavesController::CHANNEL_COUNT> SavesController::MakeChannels() {
    return {GameSaveData(true, false, false, false), GameSaveData(false, true, false, false),
            GameSaveData(false, false, true, false), GameSaveData(false, false, false, true)};
}

SavesController* SavesController::Current() {
    if (InGameContext::Current != nullptr) {
        return InGameContext::Current->SavesController;
    }
    return Engine::Find::FirstObjectOfType<SavesController>(true);
}

void SavesController::Awake() {
    // Set before loading, because the index is part of the file names that `Load` looks for.
    biomIndex = 0;
    Load();
    saveRoutine = StartRoutine(SaveRoutine());
}

GameSaveData* SavesController::GetSpecificData(int mask) {
    // For a mask with several bits the channel order decides: 10 (8 and 2) gives the build zones,
    // never health.
    for (GameSaveData& channel : saveDatas) {
        if (channel.SpecificOnPattern(mask)) {
            return &channel;
        }
    }
    return nullptr;
}

void SavesController::Load() {
    // New channels replace the old ones, so queued savers, slot counters and write counts start
    // over even when no file is read.
    saveDatas = MakeChannels();
    if (!Engine::SettingsStore::HasKey(SAVE_SCENE_PREFIX_NEW)) {
        return;
    }
    const std::filesystem::path& folder = Engine::PersistentData::Path();
    for (GameSaveData& channel : saveDatas) {
        channel.LoadNewest(folder, biomIndex);
    }
}

// One channel per wait spreads the writes out: each channel comes round every 4 x 0.6 = 2.4 s,
// which is about the longest a change waits for its visit.
Engine::Routine SavesController::SaveRoutine() {
    int index = 0;
    while (true) {
        co_await Engine::WaitRealSeconds{AUTO_SAVE_DELAY};
        AutoSave(saveDatas[index]);
        index = (index + 1) % CHANNEL_COUNT;
    }
}

void SavesController::AutoSave(GameSaveData& channel) {
    if (!channel.HasWaitedSavers()) {
        return;
    }
    // Taken first, so a saver that changes again while it writes its record is queued for the next visit.
    const SaveMap<Engine::Ref<SavableObjectBase>> savers = channel.TakeWaitedSavers();
    for (const auto& [name, saver] : savers) {
        // A saver destroyed since it was queued is skipped; its record stays as the channel last
        // held it, and the file is still written.
        if (SavableObjectBase* alive = saver.Get()) {
            alive->UpdateSavableData();
        }
    }
    Save(channel);
}

void SavesController::Save(GameSaveData& channel) {
    SaveChannel(channel, Engine::PersistentData::Path(), biomIndex);
}

bool SavesController::SaveChannel(GameSaveData& channel, const std::filesystem::path& folder, int biomIndex) {
    // The flag and the time are set only once the file is written, so a failed write leaves the
    // last save's time standing.
    if (!channel.WriteNextSlot(folder, biomIndex)) {
        return false;
    }
    Engine::SettingsStore::SetInt(SAVE_SCENE_PREFIX_NEW, 1);
    Engine::SettingsStore::SetString(SAVE_LAST_SAVE_TIME,
                                     std::to_string(Engine::DateTimeBinary::NowLocalBinary()));
    Engine::SettingsStore::Save();
    return true;
}

std::optional<std::chrono::system_clock::time_point> SavesController::GetLastSaveTime() {
    std::optional<int64_t> stored = StoredSaveTime();
    return stored ? Engine::DateTimeBinary::FromBinary(*stored) : std::nullopt;
}

int64_t SavesController::GetLastSaveTimeInt64() {
    return StoredSaveTime().value_or(0);
}

void SavesController::ClearInGameController() {
    StopRoutine(saveRoutine);
    saveRoutine = {};
    for (GameSaveData& channel : saveDatas) {
        // The result is dropped on purpose: changes still queued are neither put in their records
        // nor written.
        channel.TakeWaitedSavers();
    }
}

void SavesController::Clear() {
    // Back to -1, as before waking; `Awake` sets the index again.
    biomIndex = -1;
    ClearInGameController();
    for (GameSaveData& channel : saveDatas) {
        channel.Clear();
    }
}

}  // namespace MainProject
