#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "economy/saves/format/ISavableData.h"

namespace MainProject {

/// A mining zone's record: which of its one-off nodes are mined out.
class MiningZoneSaveData : public ISavableData {
public:
    /// The fewest bytes a record takes in a file (an empty list's count).
    static constexpr size_t MIN_BYTES = 4;

    /// Indices of the zone's mined-out one-off nodes, in the order they were mined out.
    std::vector<uint16_t> CompletedMiningZonesIds;

    void Write(Engine::BinaryWriter& writer) const override;
    bool Load(Engine::BinaryReader& reader) override;

    bool operator==(const MiningZoneSaveData&) const = default;
};

}  // namespace MainProject
