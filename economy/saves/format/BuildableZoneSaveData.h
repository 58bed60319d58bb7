#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "economy/saves/format/ISavableData.h"

namespace MainProject {

/// A build zone's record: paid in full, or what each of its price blocks still needs.
class BuildableZoneSaveData : public ISavableData {
public:
    /// The fewest bytes a record takes in a file (a completed zone's single byte).
    static constexpr size_t MIN_BYTES = 1;

    bool IsCompleted = false;  ///< the zone is fully paid; its remaining counts are then not stored
    /// The remaining count of each of the zone's price blocks, in block order.
    std::vector<uint16_t> EstimatedResources;

    void Write(Engine::BinaryWriter& writer) const override;
    bool Load(Engine::BinaryReader& reader) override;

    bool operator==(const BuildableZoneSaveData&) const = default;
};

}  // namespace MainProject
