#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "economy/saves/format/ISavableData.h"

namespace MainProject {

/// A factory's record: its stocks.
class FactorySaveData : public ISavableData {
public:
    /// The fewest bytes a record takes in a file (two empty lists' counts).
    static constexpr size_t MIN_BYTES = 8;

    bool IsCompleted = false;            ///< kept in memory only: files never hold it
    std::vector<uint16_t> InResources;   ///< the stored count of each factory input
    std::vector<uint16_t> OutResources;  ///< the number of piled output items of each output entry

    void Write(Engine::BinaryWriter& writer) const override;
    bool Load(Engine::BinaryReader& reader) override;

    bool operator==(const FactorySaveData&) const = default;
};

}  // namespace MainProject
