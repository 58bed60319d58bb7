/*
 * Stores health as one unsigned 16-bit value; Load assigns the field only after a successful read,
 * so short data leaves the former health in place.
 */
#include "economy/saves/format/HealthSaveData.h"

#include <optional>

#include "platform/storage/BinaryReader.h"
#include "platform/storage/BinaryWriter.h"

namespace MainProject {

void HealthSaveData::Write(Engine::BinaryWriter& writer) const {
    writer.WriteUInt16(Health);
}

bool HealthSaveData::Load(Engine::BinaryReader& reader) {
    std::optional<uint16_t> health = reader.ReadUInt16();
    if (!health) {
        return false;
    }
    Health = *health;
    return true;
}

}  // namespace MainProject
