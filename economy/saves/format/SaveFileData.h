#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "economy/saves/format/BuildableZoneSaveData.h"
#include "economy/saves/format/FactorySaveData.h"
#include "economy/saves/format/HealthSaveData.h"
#include "economy/saves/format/MiningZoneSaveData.h"
#include "economy/saves/format/SaveMap.h"

namespace Engine {
class BinaryReader;
class BinaryWriter;
}  // namespace Engine

namespace MainProject {

/// The records of one save file: four maps from save name to record, one per kind of savable
/// object. A map is absent until the owner asks for it or a file section fills it; an absent map is
/// written as an empty section.
///
/// File layout: u16 version, then the mining-zone, build-zone, factory and health sections, each an
/// i32 count followed by that many (string key, record) entries. Bytes after the fourth section are
/// ignored, and a file ending at a section boundary loads the sections before it.
class SaveFileData {
public:
    static constexpr uint16_t SaveVersion = 5;

    std::optional<SaveMap<MiningZoneSaveData>> MiningZones;
    std::optional<SaveMap<BuildableZoneSaveData>> BuildableZones;
    std::optional<SaveMap<FactorySaveData>> Factories;
    std::optional<SaveMap<HealthSaveData>> Healtses;

    /// Creates an empty map for each kind whose flag is set.
    SaveFileData(bool saveMiningZones, bool saveBuildableZones, bool saveFactories, bool saveHealth);

    /// The whole file's bytes.
    std::vector<uint8_t> WriteSaveData() const;
    void WriteSaveData(Engine::BinaryWriter& writer) const;

    /// Reads a file's bytes over the maps. A version other than `SaveVersion` fails silently; a
    /// section that fails logs "Save load failed: {fileName}: {reason}" once and ends the load, the
    /// sections read before it kept. The caller empties the maps after a failure.
    bool LoadFromStream(std::span<const uint8_t> bytes, std::string_view fileName);

    /// Replaces every present map by an empty one.
    void Clear();
    /// Empties every present map.
    void WhenLevelFinished() { Clear(); }

    /// Each inserts, or replaces the record under a present key; the map is made when absent.
    void AddMiningZone(std::string saveName, MiningZoneSaveData record);
    void AddBuildableZone(std::string saveName, BuildableZoneSaveData record);
    void AddFactory(std::string saveName, FactorySaveData record);
    void AddHealth(std::string saveName, HealthSaveData record);

    /// The record under a save name, or null: what a savable object's `Load` applies.
    const MiningZoneSaveData* FindMiningZone(std::string_view saveName) const;
    const BuildableZoneSaveData* FindBuildableZone(std::string_view saveName) const;
    const FactorySaveData* FindFactory(std::string_view saveName) const;
    const HealthSaveData* FindHealth(std::string_view saveName) const;

    /// Records of every kind.
    size_t RecordCount() const;

    /// One section: the count (0 when the map is absent), then each entry in map order.
    template <class T>
    static void SaveDictionary(Engine::BinaryWriter& writer, const std::optional<SaveMap<T>>& map);

    /// Reads one section into a new map that replaces `map` on success. At the end of the bytes, or
    /// with a count of 0 or less, the section counts as loaded and `map` stays as it is.
    template <class T>
    static bool TryLoadData(Engine::BinaryReader& reader, std::optional<SaveMap<T>>& map,
                            std::string_view fileName);

    bool operator==(const SaveFileData&) const = default;
};

}  // namespace MainProject
