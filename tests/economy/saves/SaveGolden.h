/*
 * Holds in memory what each golden save file must load to, together with the offsets at which its
 * parts end. Each file fills one of the four sections with three records under the same three
 * keys, and `Ends` computes the offsets from the size of that section. `ReadGolden` supplies the
 * real bytes to compare with.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/saves/format/SaveFileData.h"
#include "platform/storage/Files.h"

namespace Testing::SaveGolden {

/// The keys of every golden save file (tests/data/saves/make-golden.py writes them).
inline const std::string KEY_127 = std::string(124, 'z') + "zns";
// With the suffix of three, this key and the one above have 128 and 127 bytes, on either side of
// the step from one length byte to two.
inline const std::string KEY_128 = std::string(125, 'y') + "zns";
// Several characters take more than one byte, so a length counted in characters would be wrong
// here.
inline const std::string KEY_UTF8 = "Шахта-№1 ⛏zns";

struct GoldenFile {
    const char* name;
    MainProject::SaveFileData expected;  ///< the maps the file loads to, over a channel with no maps
    // Five values in rising order; the last is the size of the whole file.
    std::vector<size_t> sectionEnds;     ///< the byte offsets where the version and each section end
};

namespace detail {

using namespace MainProject;

inline MiningZoneSaveData Mining(std::vector<uint16_t> ids) {
    MiningZoneSaveData record;
    record.CompletedMiningZonesIds = std::move(ids);
    return record;
}

inline BuildableZoneSaveData Buildable(bool completed, std::vector<uint16_t> remaining) {
    BuildableZoneSaveData record;
    record.IsCompleted = completed;
    record.EstimatedResources = std::move(remaining);
    return record;
}

inline FactorySaveData Factory(std::vector<uint16_t> in, std::vector<uint16_t> out) {
    FactorySaveData record;
    record.InResources = std::move(in);
    record.OutResources = std::move(out);
    return record;
}

inline HealthSaveData Health(uint16_t health) {
    HealthSaveData record;
    record.Health = health;
    return record;
}

// A key's bytes in a file: one length byte below 128, two from 128.
inline size_t KeyBytes(const std::string& key) {
    return (key.size() < 128 ? 1 : 2) + key.size();
}
inline size_t AllKeyBytes() {
    return KeyBytes(KEY_127) + KeyBytes(KEY_128) + KeyBytes(KEY_UTF8);
}

// Offsets after the version and after each section, given the bytes of the one filled section.
inline std::vector<size_t> Ends(int filledSection, size_t filledBytes) {
    // The version takes 2 bytes and each section a 4-byte count, even when empty. Section 0 filled
    // with 20 bytes would give 2, 26, 30, 34, 38.
    std::vector<size_t> ends = {2};
    for (int section = 0; section < 4; ++section) {
        ends.push_back(ends.back() + 4 + (section == filledSection ? filledBytes : 0));
    }
    return ends;
}

}  // namespace detail

inline std::vector<GoldenFile> GoldenFiles() {
    using namespace detail;
    std::vector<GoldenFile> files;

    SaveFileData mining(false, false, false, false);
    mining.AddMiningZone(KEY_127, Mining({0, 2}));
    mining.AddMiningZone(KEY_128, Mining({}));
    mining.AddMiningZone(KEY_UTF8, Mining({65535, 1}));
    // A record is a 4-byte count and 2 bytes for each id: 8 for two ids, 4 for none.
    files.push_back({"mining-zones.dat", mining, Ends(0, AllKeyBytes() + 8 + 4 + 8)});

    SaveFileData buildable(false, false, false, false);
    buildable.AddBuildableZone(KEY_127, Buildable(true, {}));
    buildable.AddBuildableZone(KEY_128, Buildable(false, {5, 0, 12}));
    buildable.AddBuildableZone(KEY_UTF8, Buildable(false, {}));
    // A completed zone is its flag alone, 1 byte. Otherwise a count and the amounts follow: 1 + 4
    // + 3 * 2 = 11, and 5 with no amounts.
    files.push_back({"buildable-zones.dat", buildable, Ends(1, AllKeyBytes() + 1 + 11 + 5)});

    SaveFileData factories(false, false, false, false);
    factories.AddFactory(KEY_127, Factory({3, 4}, {1}));
    factories.AddFactory(KEY_128, Factory({}, {}));
    factories.AddFactory(KEY_UTF8, Factory({7}, {0, 9}));
    // Two lists, each with its own count: (4 + 4) + (4 + 2) = 14, two empty ones 8, and (4 + 2) +
    // (4 + 4) = 14.
    files.push_back({"factories.dat", factories, Ends(2, AllKeyBytes() + 14 + 8 + 14)});

    SaveFileData health(false, false, false, false);
    health.AddHealth(KEY_127, Health(250));
    health.AddHealth(KEY_128, Health(0));
    health.AddHealth(KEY_UTF8, Health(65535));
    // Health has no count, just 2 bytes a record; 0 and 65535 are the ends of its range.
    files.push_back({"health.dat", health, Ends(3, AllKeyBytes() + 6)});
    return files;
}

// A file that can't be read comes back as no bytes, so the caller must check the content.
inline std::vector<uint8_t> ReadGolden(const char* name) {
    return Engine::Files::ReadAll(std::string(TOWNHOLD_TEST_DATA) + "/saves/" + name)
        .value_or(std::vector<uint8_t>{});
}

}  // namespace Testing::SaveGolden
