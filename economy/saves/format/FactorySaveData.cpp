/*
 * Stores a factory as two count-prefixed lists, inputs before outputs; both methods must keep that
 * order, since nothing in the bytes tells the lists apart.
 */
#include "economy/saves/format/FactorySaveData.h"

#include "economy/saves/format/SaveLists.h"

namespace MainProject {

void FactorySaveData::Write(Engine::BinaryWriter& writer) const {
    SaveLists::WriteUInt16List(writer, InResources);
    SaveLists::WriteUInt16List(writer, OutResources);
}

bool FactorySaveData::Load(Engine::BinaryReader& reader) {
    return SaveLists::ReadUInt16List(reader, InResources) && SaveLists::ReadUInt16List(reader, OutResources);
}

}  // namespace MainProject
