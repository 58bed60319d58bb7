#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace MainProject {

class SaveFileData;

/// The rotating files of one save channel: "Sa{version}_{area}_{mask}_{slot}.dat" in the data folder.
namespace SaveSlots {

constexpr int SLOT_COUNT = 3;
/// Save files are small; anything larger is not one of ours and is not read into memory.
constexpr size_t MAX_FILE_BYTES = size_t{16} << 20;

std::string GetAutoSaveName(int biomIndex, int mask, int slot);

/// The channel's slot files that exist and hold at least one byte, newest write first; files
/// written at the same time keep slot order.
std::vector<std::string> GetSavesNamesByDescending(const std::filesystem::path& folder, int biomIndex,
                                                   int mask);

/// Loads `data` from the newest of the channel's files that loads, emptying it after each failure,
/// and returns that file's name; none loads: `data` is left empty and nothing is returned. A listed
/// file gone when opened logs "File not found"; one that cannot be read counts as failed.
std::optional<std::string> LoadNewest(SaveFileData& data, const std::filesystem::path& folder, int biomIndex,
                                      int mask);

/// `LoadNewest` over a list already made, tried in its order.
std::optional<std::string> LoadFirstThatLoads(SaveFileData& data, const std::filesystem::path& folder,
                                              const std::vector<std::string>& names);

}  // namespace SaveSlots
}  // namespace MainProject
