#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Helpers {

/// Byte arrays in the settings store, kept as standard Base64 text under their key.
struct KeyValueStoreExtensions {
    /// An empty array is refused with an error line; otherwise as `SaveBytes`.
    static bool SetBytesArray(const std::string& key, const std::vector<uint8_t>& bytes);
    /// Stores the bytes without saving the store.
    static bool SaveBytes(const std::string& key, const std::vector<uint8_t>& bytes);
    /// Empty when the key is absent or its text is not Base64.
    static std::vector<uint8_t> GetBytesArray(const std::string& key);
};

}  // namespace Helpers
