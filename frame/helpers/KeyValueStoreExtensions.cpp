/*
 * Stores byte arrays as Base64 strings and reads them back. SetBytesArray adds a check for empty
 * input and then shares SaveBytes; GetBytesArray reports an absent key and malformed text alike as
 * an empty array.
 */
#include "frame/helpers/KeyValueStoreExtensions.h"

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace Helpers {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Each started group of 3 bytes becomes 4 characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // Bytes past the end count as zero bits. The single byte 0x4D gives the chunk 0x4D0000,
        // whose first two 6-bit values are 19 and 16, hence "TQ==".
        const uint32_t chunk = (uint32_t(bytes[i]) << 16) | (left > 1 ? uint32_t(bytes[i + 1]) << 8 : 0u) |
                               (left > 2 ? uint32_t(bytes[i + 2]) : 0u);
        text += ALPHABET[(chunk >> 18) & 63];
        text += ALPHABET[(chunk >> 12) & 63];
        text += left > 1 ? ALPHABET[(chunk >> 6) & 63] : '=';
        text += left > 2 ? ALPHABET[chunk & 63] : '=';
    }
    return text;
}

// Must stay the inverse of ALPHABET. '=' has no value here, so padding in an unexpected place
// makes Decode fail.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool Decode(const std::string& text, std::vector<uint8_t>& bytes) {
    if (text.size() % 4 != 0) {
        return false;
    }
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only at the end of the last group: "TQ==" has 2, "TWE=" has 1, and "TQ=A"
        // has 0, so its '=' is rejected below.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t chunk = 0;
        for (size_t j = 0; j < 4; ++j) {
            const int value = j >= 4 - static_cast<size_t>(padding) ? 0 : ValueOf(text[i + j]);
            if (value < 0) {
                return false;
            }
            chunk = (chunk << 6) | static_cast<uint32_t>(value);
        }
        // Each cast keeps the low 8 bits of the shifted chunk; a padded group yields 3 minus
        // padding bytes.
        bytes.push_back(static_cast<uint8_t>(chunk >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<uint8_t>(chunk >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<uint8_t>(chunk));
    }
    return true;
}

}  // namespace

bool KeyValueStoreExtensions::SetBytesArray(const std::string& key, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Engine::Log::Error("The bytes array cannot have 0 entries when setting " + key);
        return false;
    }
    return SaveBytes(key, bytes);
}

bool KeyValueStoreExtensions::SaveBytes(const std::string& key, const std::vector<uint8_t>& bytes) {
    Engine::SettingsStore::SetString(key, Encode(bytes));
    return true;
}

std::vector<uint8_t> KeyValueStoreExtensions::GetBytesArray(const std::string& key) {
    std::vector<uint8_t> bytes;
    // Decode may have appended some bytes before meeting a bad character, so a failure returns a
    // new empty vector instead of the partial one.
    if (!Engine::SettingsStore::HasKey(key) || !Decode(Engine::SettingsStore::GetString(key), bytes)) {
        return {};
    }
    return bytes;
}

}  // namespace Helpers
