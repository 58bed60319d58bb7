/*
 * Stores a build zone as a completion flag, followed by the list of remaining counts only while
 * the zone is unpaid, so Load has to branch on the flag exactly as Write does.
 */
#include "economy/saves/format/BuildableZoneSaveData.h"

#include <optional>

#include "economy/saves/format/SaveLists.h"
#include "platform/storage/BinaryReader.h"
#include "platform/storage/BinaryWriter.h"

namespace MainProject {

void BuildableZoneSaveData::Write(Engine::BinaryWriter& writer) const {
    writer.WriteBool(IsCompleted);
    if (!IsCompleted) {
        SaveLists::WriteUInt16List(writer, EstimatedResources);
    }
}

bool BuildableZoneSaveData::Load(Engine::BinaryReader& reader) {
    std::optional<bool> completed = reader.ReadBool();
    if (!completed) {
        return false;
    }
    IsCompleted = *completed;
    // Cleared before the branch, so a completed record read over an older one keeps no stale
    // counts.
    EstimatedResources.clear();
    return IsCompleted || SaveLists::ReadUInt16List(reader, EstimatedResources);
}

}  // namespace MainProject
