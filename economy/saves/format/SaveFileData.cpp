/*
 * Turns four optional maps of records into the bytes of one save file and back. Writing puts down
 * the version and then four sections; loading walks the same order and stops at the first section
 * that fails. Sections carry no tag, so their position alone decides which map the entries go to.
 * A section is built in a local map and moved into place once complete, so a failure leaves that
 * kind's map untouched while the earlier ones are already replaced.
 */
#include "economy/saves/format/SaveFileData.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/BinaryReader.h"
#include "platform/storage/BinaryWriter.h"

namespace MainProject {
namespace {

template <class T>
std::optional<SaveMap<T>> EmptyMapIf(bool wanted) {
    return wanted ? std::optional<SaveMap<T>>(SaveMap<T>()) : std::nullopt;
}

template <class T>
void Insert(std::optional<SaveMap<T>>& map, std::string saveName, T record) {
    // A kind whose constructor flag was off still gets a map on its first insert, and from then on
    // its records are written too.
    if (!map) {
        map.emplace();
    }
    map->Set(std::move(saveName), std::move(record));
}

template <class T>
const T* FindIn(const std::optional<SaveMap<T>>& map, std::string_view saveName) {
    // The pointer leads into the map's entry storage, so adding another key, clearing or loading
    // may leave it dangling; use it at once.
    return map ? map->Find(saveName) : nullptr;
}

template <class T>
size_t SizeOf(const std::optional<SaveMap<T>>& map) {
    return map ? map->Size() : 0;
}

template <class T>
void Empty(std::optional<SaveMap<T>>& map) {
    // The optional stays engaged, so a kind that had a map before clearing still has one
    // afterwards.
    if (map) {
        map->Clear();
    }
}

// The result is false in every case, which lets a caller log and fail in a single return
// statement.
bool FailSection(std::string_view fileName, std::string_view reason) {
    std::string line = "Save load failed: ";
    line.append(fileName).append(": ").append(reason);
    Engine::Log::Error(line);
    return false;
}

}  // namespace

SaveFileData::SaveFileData(bool saveMiningZones, bool saveBuildableZones, bool saveFactories, bool saveHealth)
    : MiningZones(EmptyMapIf<MiningZoneSaveData>(saveMiningZones)),
      BuildableZones(EmptyMapIf<BuildableZoneSaveData>(saveBuildableZones)),
      Factories(EmptyMapIf<FactorySaveData>(saveFactories)),
      Healtses(EmptyMapIf<HealthSaveData>(saveHealth)) {}

template <class T>
void SaveFileData::SaveDictionary(Engine::BinaryWriter& writer, const std::optional<SaveMap<T>>& map) {
    // An absent map writes the same zero count as an empty one. The count cannot be left out, or
    // the reader would take the next section's bytes for this one.
    writer.WriteInt32(static_cast<int32_t>(SizeOf(map)));
    if (!map) {
        return;
    }
    for (const auto& [key, record] : *map) {
        writer.WriteString(key);
        record.Write(writer);
    }
}

template <class T>
bool SaveFileData::TryLoadData(Engine::BinaryReader& reader, std::optional<SaveMap<T>>& map,
                               std::string_view fileName) {
    // A file holding nothing but its version passes all four sections through this return, and the
    // maps stay as they were.
    if (reader.Remaining() == 0) {
        return true;
    }
    std::optional<int32_t> count = reader.ReadInt32();
    if (!count) {
        return FailSection(fileName, "end of data in a section's count");
    }
    // A negative count is treated like zero, which also keeps the cast below from turning it into
    // a huge unsigned number.
    if (*count <= 0) {
        return true;
    }
    // Every entry takes a key's length byte and its record: a count the bytes left cannot hold
    // fails before anything is built.
    if (static_cast<size_t>(*count) > reader.Remaining() / (1 + T::MIN_BYTES)) {
        return FailSection(fileName, "entry count " + std::to_string(*count) + " past the end of data");
    }
    // Filled apart from the target, so a bad entry halfway through throws away this section only
    // and never leaves a half-read map behind.
    SaveMap<T> loaded;
    for (int32_t entry = 0; entry < *count; ++entry) {
        // Noted before the read, because a failed read may itself use up bytes and the two error
        // messages could then no longer be told apart.
        const bool atEnd = reader.Remaining() == 0;
        std::optional<std::string> key = reader.ReadString();
        if (!key) {
            return FailSection(fileName, atEnd ? "end of data before a key" : "malformed key string");
        }
        T record;
        if (!record.Load(reader)) {
            return FailSection(fileName, "end of data in the record of \"" + *key + "\"");
        }
        // TryAdd rather than Set, so a second entry under the same name fails the section instead
        // of silently replacing the first. The key is passed as a copy because the message below
        // still needs it.
        if (!loaded.TryAdd(*key, std::move(record))) {
            return FailSection(fileName, "repeated key \"" + *key + "\"");
        }
    }
    map = std::move(loaded);
    return true;
}

std::vector<uint8_t> SaveFileData::WriteSaveData() const {
    Engine::BinaryWriter writer;
    WriteSaveData(writer);
    return writer.TakeBytes();
}

void SaveFileData::WriteSaveData(Engine::BinaryWriter& writer) const {
    // The version goes first because LoadFromStream checks it before it interprets any other byte.
    writer.WriteUInt16(SaveVersion);
    SaveDictionary(writer, MiningZones);
    SaveDictionary(writer, BuildableZones);
    SaveDictionary(writer, Factories);
    SaveDictionary(writer, Healtses);
}

bool SaveFileData::LoadFromStream(std::span<const uint8_t> bytes, std::string_view fileName) {
    Engine::BinaryReader reader(bytes);
    std::optional<uint16_t> version = reader.ReadUInt16();
    // No map has been touched yet, so too short a file or a foreign version leaves the former
    // records in place.
    if (!version || *version != SaveVersion) {
        return false;
    }
    // The order must match WriteSaveData. The chain stops at the first failure because the reader
    // then stands somewhere inside a broken section and the start of the next one is unknown.
    return TryLoadData(reader, MiningZones, fileName) && TryLoadData(reader, BuildableZones, fileName) &&
           TryLoadData(reader, Factories, fileName) && TryLoadData(reader, Healtses, fileName);
}

void SaveFileData::Clear() {
    Empty(MiningZones);
    Empty(BuildableZones);
    Empty(Factories);
    Empty(Healtses);
}

void SaveFileData::AddMiningZone(std::string saveName, MiningZoneSaveData record) {
    Insert(MiningZones, std::move(saveName), std::move(record));
}
void SaveFileData::AddBuildableZone(std::string saveName, BuildableZoneSaveData record) {
    Insert(BuildableZones, std::move(saveName), std::move(record));
}
void SaveFileData::AddFactory(std::string saveName, FactorySaveData record) {
    Insert(Factories, std::move(saveName), std::move(record));
}
void SaveFileData::AddHealth(std::string saveName, HealthSaveData record) {
    Insert(Healtses, std::move(saveName), std::move(record));
}

const MiningZoneSaveData* SaveFileData::FindMiningZone(std::string_view saveName) const {
    return FindIn(MiningZones, saveName);
}
const BuildableZoneSaveData* SaveFileData::FindBuildableZone(std::string_view saveName) const {
    return FindIn(BuildableZones, saveName);
}
const FactorySaveData* SaveFileData::FindFactory(std::string_view saveName) const {
    return FindIn(Factories, saveName);
}
const HealthSaveData* SaveFileData::FindHealth(std::string_view saveName) const {
    return FindIn(Healtses, saveName);
}

size_t SaveFileData::RecordCount() const {
    return SizeOf(MiningZones) + SizeOf(BuildableZones) + SizeOf(Factories) + SizeOf(Healtses);
}

// The template bodies live in this source file, so other source files can link only against the
// kinds instantiated here. A new record kind needs a line for writing and one for loading.
template void SaveFileData::SaveDictionary(Engine::BinaryWriter&,
                                           const std::optional<SaveMap<MiningZoneSaveData>>&);
template void SaveFileData::SaveDictionary(Engine::BinaryWriter&,
                                           const std::optional<SaveMap<BuildableZoneSaveData>>&);
template void SaveFileData::SaveDictionary(Engine::BinaryWriter&,
                                           const std::optional<SaveMap<FactorySaveData>>&);
template void SaveFileData::SaveDictionary(Engine::BinaryWriter&,
                                           const std::optional<SaveMap<HealthSaveData>>&);
template bool SaveFileData::TryLoadData(Engine::BinaryReader&, std::optional<SaveMap<MiningZoneSaveData>>&,
                                        std::string_view);
template bool SaveFileData::TryLoadData(Engine::BinaryReader&, std::optional<SaveMap<BuildableZoneSaveData>>&,
                                        std::string_view);
template bool SaveFileData::TryLoadData(Engine::BinaryReader&, std::optional<SaveMap<FactorySaveData>>&,
                                        std::string_view);
template bool SaveFileData::TryLoadData(Engine::BinaryReader&, std::optional<SaveMap<HealthSaveData>>&,
                                        std::string_view);

}  // namespace MainProject
