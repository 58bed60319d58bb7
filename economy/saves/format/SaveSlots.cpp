/*
 * Finds the slot files of one save channel and loads the most recent one that is usable. Names are
 * built from the save version, area index, mask and slot number; the files present are ranked by
 * write time and tried in turn, so a damaged newest save falls back to an older one.
 */
#include "economy/saves/format/SaveSlots.h"

#include <algorithm>
#include <cstdint>

#include "economy/saves/format/SaveFileData.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace MainProject::SaveSlots {

std::string GetAutoSaveName(int biomIndex, int mask, int slot) {
    // Area 2, mask 3, slot 0 at version 5 gives "Sa5_2_3_0.dat". Raising the version changes every
    // name, so files of older versions are no longer listed.
    return "Sa" + std::to_string(SaveFileData::SaveVersion) + "_" + std::to_string(biomIndex) + "_" +
           std::to_string(mask) + "_" + std::to_string(slot) + ".dat";
}

std::vector<std::string> GetSavesNamesByDescending(const std::filesystem::path& folder, int biomIndex,
                                                   int mask) {
    struct Listed {
        std::string name;
        int64_t writeTime;
    };
    std::vector<Listed> listed;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        std::string name = GetAutoSaveName(biomIndex, mask, slot);
        const std::filesystem::path path = folder / name;
        if (Engine::Files::Length(path) <= 0) {
            continue;
        }
        std::optional<int64_t> time = Engine::Files::LastWriteTime(path);
        // A file without a readable write time cannot be ranked and is left out.
        if (time) {
            listed.push_back({std::move(name), *time});
        }
    }
    // Write times 10, 30 and 30 for slots 0, 1 and 2 give the order 1, 2, 0.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.writeTime > b.writeTime; });
    std::vector<std::string> names;
    names.reserve(listed.size());
    for (Listed& entry : listed) {
        names.push_back(std::move(entry.name));
    }
    return names;
}

std::optional<std::string> LoadNewest(SaveFileData& data, const std::filesystem::path& folder, int biomIndex,
                                      int mask) {
    return LoadFirstThatLoads(data, folder, GetSavesNamesByDescending(folder, biomIndex, mask));
}

std::optional<std::string> LoadFirstThatLoads(SaveFileData& data, const std::filesystem::path& folder,
                                              const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Engine::Files::ReadResult read = Engine::Files::ReadBounded(folder / name, MAX_FILE_BYTES);
        if (read.status == Engine::Files::ReadStatus::Missing) {
            Engine::Log::Error("File not found");
            continue;
        }
        if (read.status != Engine::Files::ReadStatus::Read) {
            Engine::Log::Error("Save load failed: " + name + ": " + read.reason);
        } else {
            const auto* first = reinterpret_cast<const uint8_t*>(read.text.data());
            if (data.LoadFromStream({first, read.text.size()}, name)) {
                return name;
            }
        }
        // A failed load may already have filled the sections before the bad one. Without this, a
        // later file with an empty section would keep those records and mix two saves.
        data.Clear();
    }
    return std::nullopt;
}

}  // namespace MainProject::SaveSlots
