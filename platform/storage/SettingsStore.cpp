#include "platform/storage/SettingsStore.h"

#include <climits>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/data/JsonParse.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"

namespace Engine {
namespace {

constexpr const char* FILE_NAME = "settings.json";
constexpr const char* CORRUPT_SUFFIX = ".corrupt";

struct StoreState {
    bool loaded = false;
    std::filesystem::path loadedFrom;  ///< The data folder the values came from.
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    bool changed = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

/// Fills the maps from the file text, or returns why the text is not a settings file.
std::string Parse(const std::string& text, StoreState& state) {
    const ParsedJson parsed = ParseJson(text);
    if (!parsed) {
        return parsed.error;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        return "the top level is not an object";
    }
    if (auto ints = root.find("ints"); ints != root.end()) {
        if (!ints->is_object()) {
            return "\"ints\" is not an object";
        }
        for (const auto& [key, value] : ints->items()) {
            bool fits =
                (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)) ||
                (value.is_number_integer() && !value.is_number_unsigned() &&
                 value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX);
            if (!fits) {
                return "the value of int \"" + key + "\" is not a 32-bit integer";
            }
            state.ints[key] = static_cast<int>(value.get<int64_t>());
        }
    }
    if (auto strings = root.find("strings"); strings != root.end()) {
        if (!strings->is_object()) {
            return "\"strings\" is not an object";
        }
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) {
                return "the value of string \"" + key + "\" is not a string";
            }
            if (state.ints.contains(key)) {
                return "key \"" + key + "\" is both an int and a string";
            }
            state.strings[key] = value.get<std::string>();
        }
    }
    return {};
}

void Load(StoreState& state) {
    state = StoreState{};
    state.loaded = true;
    state.loadedFrom = PersistentData::Path();

    std::filesystem::path file = state.loadedFrom / FILE_NAME;
    if (!Files::Exists(file)) {
        return;
    }
    std::string reason;
    std::optional<std::string> text = Files::ReadText(file, &reason);
    if (text) {
        reason = Parse(*text, state);
    }
    if (reason.empty()) {
        return;
    }

    state.ints.clear();
    state.strings.clear();
    // Moved aside so that the next save cannot overwrite what went wrong.
    std::filesystem::path corrupt = file;
    corrupt += CORRUPT_SUFFIX;
    std::error_code renameError;
    std::filesystem::rename(file, corrupt, renameError);
    std::string kept = renameError ? " (could not move it to " + corrupt.filename().string() + ": " +
                                         renameError.message() + ")"
                                   : "";
    Log::Error("[SettingsStore] Could not read " + file.string() + ": " + reason + kept);
}

StoreState& Loaded() {
    StoreState& state = State();
    if (!state.loaded || state.loadedFrom != PersistentData::Path()) {
        Load(state);
    }
    return state;
}

}  // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
    const StoreState& state = Loaded();
    auto found = state.ints.find(key);
    return found != state.ints.end() ? found->second : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    const StoreState& state = Loaded();
    auto found = state.strings.find(key);
    return found != state.strings.end() ? found->second : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) {
    const StoreState& state = Loaded();
    return state.ints.contains(key) || state.strings.contains(key);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    StoreState& state = Loaded();
    auto found = state.ints.find(key);
    if (found != state.ints.end() && found->second == value) {
        return;
    }
    state.strings.erase(key);
    state.ints[key] = value;
    state.changed = true;
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    StoreState& state = Loaded();
    auto found = state.strings.find(key);
    if (found != state.strings.end() && found->second == value) {
        return;
    }
    state.ints.erase(key);
    state.strings[key] = std::move(value);
    state.changed = true;
}

void SettingsStore::DeleteKey(const std::string& key) {
    StoreState& state = Loaded();
    if (state.ints.erase(key) + state.strings.erase(key) > 0) {
        state.changed = true;
    }
}

void SettingsStore::DeleteAll() {
    StoreState& state = Loaded();
    if (!state.ints.empty() || !state.strings.empty()) {
        state.ints.clear();
        state.strings.clear();
        state.changed = true;
    }
}

void SettingsStore::Save() {
    StoreState& state = Loaded();
    if (!state.changed) {
        return;
    }
    nlohmann::json root = {{"ints", nlohmann::json::object()}, {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : state.ints) {
        root["ints"][key] = value;
    }
    for (const auto& [key, value] : state.strings) {
        root["strings"][key] = value;
    }
    // A string that is not valid UTF-8 must not stop the save; it is stored with U+FFFD instead.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // On failure Files has logged it, and the changes stay pending for the next save.
    if (Files::WriteText(state.loadedFrom / FILE_NAME, text)) {
        state.changed = false;
    }
}

void SettingsStore::Reload() {
    State() = StoreState{};
    Loaded();
}

void SettingsStore::ResetForTests() {
    State() = StoreState{};
}

}  // namespace Engine
