/*
 * Writes and reads the count-prefixed u16 lists that several record types share, checking the
 * count against the bytes left before reserving memory.
 */
#include "economy/saves/format/SaveLists.h"

#include <optional>

#include "platform/storage/BinaryReader.h"
#include "platform/storage/BinaryWriter.h"

namespace MainProject::SaveLists {

void WriteUInt16List(Engine::BinaryWriter& writer, const std::vector<uint16_t>& list) {
    writer.WriteInt32(static_cast<int32_t>(list.size()));
    for (uint16_t value : list) {
        writer.WriteUInt16(value);
    }
}

bool ReadUInt16List(Engine::BinaryReader& reader, std::vector<uint16_t>& list) {
    // Emptied before the count is read, so even a failed read keeps none of the earlier values.
    list.clear();
    std::optional<int32_t> count = reader.ReadInt32();
    if (!count) {
        return false;
    }
    if (*count <= 0) {
        return true;
    }
    // With 7 bytes left the limit is 7 / 2 = 3 values, so a count of 4 fails here.
    if (static_cast<size_t>(*count) > reader.Remaining() / sizeof(uint16_t)) {
        return false;
    }
    list.reserve(static_cast<size_t>(*count));
    for (int32_t index = 0; index < *count; ++index) {
        std::optional<uint16_t> value = reader.ReadUInt16();
        if (!value) {
            return false;
        }
        list.push_back(*value);
    }
    return true;
}

}  // namespace MainProject::SaveLists
