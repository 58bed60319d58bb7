#pragma once

#include <cstddef>
#include <cstdint>

#include "economy/saves/format/ISavableData.h"

namespace MainProject {

/// A savable structure's record: its health.
class HealthSaveData : public ISavableData {
public:
    static constexpr size_t MIN_BYTES = 2;

    uint16_t Health = 0;  ///< the current health, truncated toward zero

    void Write(Engine::BinaryWriter& writer) const override;
    bool Load(Engine::BinaryReader& reader) override;

    bool operator==(const HealthSaveData&) const = default;
};

}  // namespace MainProject
