#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "economy/saves/format/SaveFileData.h"
#include "economy/saves/format/SaveMap.h"
#include "platform/core/Ref.h"

namespace MainProject {

class SavableObjectBase;

/// One save channel: the records of one kind of savable object (and whatever its file brought of
/// other kinds), the objects waiting to be written, and the slot its files rotate through.
class GameSaveData : public SaveFileData {
public:
    static constexpr int AUTO_SAVE_MAX_COUNT = 3;

    /// Flag i (0 to 3 in this order) sets bit 4 - i: 16, 8, 4, 2.
    static int BoolArrayToInt(bool miningZones, bool buildableZones, bool factories, bool health);

    GameSaveData(bool saveMiningZones, bool saveBuildableZones, bool saveFactories, bool saveHealth);

    int Mask() const { return mask; }
    /// The mask test of `SavesController::GetSpecificData` for this channel.
    bool SpecificOnPattern(int otherMask) const { return (mask & otherMask) > 0; }

    /// The slot written last; 0 at creation, so a level's first write goes to slot 1.
    int AutoSaveCounter() const { return autoSaveCounter; }
    std::string GetAutoSaveName(int biomIndex, int slot) const;
    /// Advances the slot as a save does and returns its file name.
    std::string GetAutoSaveCounterName(int biomIndex);

    /// Queues a saver under its save name, replacing a saver queued under the same name in its place.
    void AddWaitedSaver(SavableObjectBase& saver);
    /// The savers queued since the last write, in queue order; a destroyed one reads empty.
    const SaveMap<Engine::Ref<SavableObjectBase>>& WaitedSavers() const { return waitedSavers; }
    bool HasWaitedSavers() const { return !waitedSavers.Empty(); }
    /// Hands the queue over and leaves it empty.
    SaveMap<Engine::Ref<SavableObjectBase>> TakeWaitedSavers();

    /// Reads the channel from the newest of its files in `folder` that loads (empty when none does).
    void LoadNewest(const std::filesystem::path& folder, int biomIndex);
    /// Advances the slot and writes the channel's file there, replacing it whole. False, with the
    /// write's one error line, when it could not be written; the slot stays advanced.
    bool WriteNextSlot(const std::filesystem::path& folder, int biomIndex);

    /// The file the channel was read from at the level's start, if any.
    const std::optional<std::string>& LoadedFileName() const { return loadedFileName; }
    /// Files written since the channel was made.
    int Writes() const { return writes; }

private:
    int autoSaveCounter = 0;
    int mask = 0;
    SaveMap<Engine::Ref<SavableObjectBase>> waitedSavers;
    std::optional<std::string> loadedFileName;
    int writes = 0;
};

}  // namespace MainProject
