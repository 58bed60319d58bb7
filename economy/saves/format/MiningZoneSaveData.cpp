/*
 * Stores the mined-out node indices as a single count-prefixed list, leaving the byte layout and
 * the length checks to SaveLists.
 */
#include "economy/saves/format/MiningZoneSaveData.h"

#include "economy/saves/format/SaveLists.h"

namespace MainProject {

void MiningZoneSaveData::Write(Engine::BinaryWriter& writer) const {
    SaveLists::WriteUInt16List(writer, CompletedMiningZonesIds);
}

bool MiningZoneSaveData::Load(Engine::BinaryReader& reader) {
    return SaveLists::ReadUInt16List(reader, CompletedMiningZonesIds);
}

}  // namespace MainProject
