#pragma once

#include <cstdint>
#include <vector>

namespace Engine {
class BinaryReader;
class BinaryWriter;
}  // namespace Engine

namespace MainProject::SaveLists {

/// An i32 count, then that many u16 values.
void WriteUInt16List(Engine::BinaryWriter& writer, const std::vector<uint16_t>& list);

/// Reads what `WriteUInt16List` wrote. A count of 0 or less leaves the list empty; a count larger
/// than the bytes left can hold fails before anything is allocated.
bool ReadUInt16List(Engine::BinaryReader& reader, std::vector<uint16_t>& list);

}  // namespace MainProject::SaveLists
