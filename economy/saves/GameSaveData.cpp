/*
 * Keeps one channel's records, its queue of savers and its place in the slot rotation. The mask
 * built from the four flags picks both the file names and the channel that an object's mask
 * matches. Savers gather in the queue until the service takes them, and the write then goes to the
 * slot after the last one used.
 */
#include "economy/saves/GameSaveData.h"

#include <utility>

#include "economy/saves/SavableObjectBase.h"
#include "economy/saves/format/SaveSlots.h"
#include "platform/storage/Files.h"

namespace MainProject {

// The first flag lands on the highest bit and bit 0 stays clear: mining zones with health gives 1
// << 4 | 1 << 1 = 18.
int GameSaveData::BoolArrayToInt(bool miningZones, bool buildableZones, bool factories, bool health) {
    const bool flags[] = {miningZones, buildableZones, factories, health};
    int result = 0;
    for (int index = 0; index < 4; ++index) {
        if (flags[index]) {
            result |= 1 << (4 - index);
        }
    }
    return result;
}

GameSaveData::GameSaveData(bool saveMiningZones, bool saveBuildableZones, bool saveFactories, bool saveHealth)
    : SaveFileData(saveMiningZones, saveBuildableZones, saveFactories, saveHealth),
      mask(BoolArrayToInt(saveMiningZones, saveBuildableZones, saveFactories, saveHealth)) {}

std::string GameSaveData::GetAutoSaveName(int biomIndex, int slot) const {
    return SaveSlots::GetAutoSaveName(biomIndex, mask, slot);
}

std::string GameSaveData::GetAutoSaveCounterName(int biomIndex) {
    // Steps before naming, so the slots run 1, 2, 0, 1 from a new channel.
    autoSaveCounter = (autoSaveCounter + 1) % AUTO_SAVE_MAX_COUNT;
    return GetAutoSaveName(biomIndex, autoSaveCounter);
}

void GameSaveData::AddWaitedSaver(SavableObjectBase& saver) {
    waitedSavers.Set(saver.GetSaveName(), Engine::Ref<SavableObjectBase>(&saver));
}

SaveMap<Engine::Ref<SavableObjectBase>> GameSaveData::TakeWaitedSavers() {
    // The member is already empty when the caller walks the result, so savers queued meanwhile
    // land in a fresh queue.
    return std::exchange(waitedSavers, {});
}

void GameSaveData::LoadNewest(const std::filesystem::path& folder, int biomIndex) {
    loadedFileName = SaveSlots::LoadNewest(*this, folder, biomIndex, mask);
}

bool GameSaveData::WriteNextSlot(const std::filesystem::path& folder, int biomIndex) {
    const std::string name = GetAutoSaveCounterName(biomIndex);
    // Joining an empty name would give the folder's own path instead of a file in it.
    if (name.empty()) {
        return false;
    }
    if (!Engine::Files::WriteAll(folder / name, WriteSaveData())) {
        return false;
    }
    ++writes;
    return true;
}

}  // namespace MainProject
