/*
 * Keeps ints and strings in two maps of one process-wide state and mirrors them to a JSON file.
 * The public calls, apart from ResetForTests, go through Loaded, which reads the file on first use
 * or when the data folder has changed. Parse turns text into the maps and Serialize turns them
 * back into text. Setters touch memory only and raise `changed`; Save writes when that flag is up
 * and `readOnly` is down. A key lives in one map at a time, a rule that Parse and the setters both
 * uphold.
 */
#include "platform/storage/SettingsStore.h"

#include <algorithm>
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
// Counts the unnumbered copy too: with 5, the names run from ".corrupt" to ".corrupt.4".
constexpr int CORRUPT_COPIES_KEPT = 5;
// Far above any real settings file; anything larger is damage, and is never read whole.
constexpr size_t MAX_FILE_BYTES = size_t{1} << 20;

struct StoreState {
    // Set before the file is read, so a bad file is tried once and not on every access.
    bool loaded = false;
    std::filesystem::path loadedFrom;  ///< The data folder the values came from.
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    bool changed = false;
    /// The file is there but could not be read: saves must not replace it.
    bool readOnly = false;
};

// The static is built on the first call, so code that runs during static initialization still
// finds it constructed.
StoreState& State() {
    static StoreState state;
    return state;
}

/// Fills the maps from the file text, or returns why the text is not a settings file.
std::string Parse(const std::string& text, StoreState& state) {
    // Values enter the maps as they are checked, so a failure part-way leaves them half filled;
    // Load and LoadFromText clear both maps on an error.
    const ParsedJson parsed = ParseJson(text);
    if (!parsed) {
        return parsed.error;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        return "the top level is not an object";
    }
    // An absent section is no error and adds nothing.
    if (auto ints = root.find("ints"); ints != root.end()) {
        if (!ints->is_object()) {
            return "\"ints\" is not an object";
        }
        for (const auto& [key, value] : ints->items()) {
            // Non-negative numbers parse as unsigned, and is_number_integer is true for those as
            // well, so the two forms are tested apart. 3000000000 fails the INT_MAX test; 1.0 is a
            // floating-point number and fails both.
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
            // The ints are already in, so a key used in both sections shows up here; accepting it
            // would break the one-kind rule.
            if (state.ints.contains(key)) {
                return "key \"" + key + "\" is both an int and a string";
            }
            state.strings[key] = value.get<std::string>();
        }
    }
    return {};
}

/// Moves the bad file to "settings.json.corrupt", first shifting older copies one number up
/// (".corrupt.1", ...) and dropping the oldest, so every recent failure keeps its evidence.
std::error_code MoveAside(const std::filesystem::path& file) {
    auto copy = [&file](int age) {
        std::filesystem::path path = file;
        path += CORRUPT_SUFFIX;
        if (age > 0) {
            path += "." + std::to_string(age);
        }
        return path;
    };
    std::error_code ignored;
    std::filesystem::remove(copy(CORRUPT_COPIES_KEPT - 1), ignored);
    // Runs from old to new so that a rename does not land on a copy still to be shifted:
    // ".corrupt.3" moves to ".corrupt.4" first, ".corrupt" to ".corrupt.1" last. Errors here are
    // ignored; only the final rename decides the result.
    for (int age = CORRUPT_COPIES_KEPT - 2; age >= 0; --age) {
        if (std::filesystem::exists(copy(age), ignored)) {
            std::filesystem::rename(copy(age), copy(age + 1), ignored);
        }
    }
    std::error_code error;
    std::filesystem::rename(file, copy(0), error);
    return error;
}

// Starts from a blank state, so edits not yet saved are lost when a changed data folder triggers a
// load.
void Load(StoreState& state) {
    state = StoreState{};
    state.loaded = true;
    state.loadedFrom = PersistentData::Path();
    // A game killed mid-save leaves its temporary behind; nothing else ever removes it.
    Files::RemoveStaleTemporaries(state.loadedFrom);

    std::filesystem::path file = state.loadedFrom / FILE_NAME;
    Files::ReadResult read = Files::ReadBounded(file, MAX_FILE_BYTES);
    // No file is the normal first run: empty maps, and saving stays allowed.
    if (read.status == Files::ReadStatus::Missing) {
        return;
    }
    if (read.status == Files::ReadStatus::NotARegularFile || read.status == Files::ReadStatus::Unreadable) {
        // Not the file's fault: the player's progress may be in it, so it must not be overwritten.
        state.readOnly = true;
        Log::Error("[SettingsStore] Could not read " + file.string() + ": " + read.reason +
                   "; running on defaults and leaving it untouched");
        return;
    }
    std::string reason = read.status == Files::ReadStatus::TooLarge ? read.reason : Parse(read.text, state);
    if (reason.empty()) {
        return;
    }

    state.ints.clear();
    state.strings.clear();
    // Moved aside so that the next save cannot overwrite what went wrong.
    std::string kept;
    // If the move fails, the bad file still has the name Save writes to, so saving stays off until
    // the next load.
    if (std::error_code renameError = MoveAside(file)) {
        state.readOnly = true;
        kept = " (could not move it to " + file.filename().string() + CORRUPT_SUFFIX + ": " +
               renameError.message() + "; leaving it untouched)";
    }
    Log::Error("[SettingsStore] Could not read " + file.string() + ": " + reason + kept);
}

// Both sections are written even when empty, and keys come out sorted, so equal contents give
// equal text.
std::string Serialize(const StoreState& state) {
    nlohmann::json root = {{"ints", nlohmann::json::object()}, {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : state.ints) {
        root["ints"][key] = value;
    }
    for (const auto& [key, value] : state.strings) {
        root["strings"][key] = value;
    }
    // A string that is not valid UTF-8 must not stop the save; it is stored with U+FFFD instead.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The folder is compared on each access, so a SetPath takes effect at the next call. The reference
// stays valid across loads, but its contents are replaced.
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

std::vector<std::string> SettingsStore::KeysStartingWith(const std::string& prefix) {
    const StoreState& state = Loaded();
    std::vector<std::string> keys;
    // Keys sharing a prefix are neighbours in a sorted map, so the walk starts at the first key
    // not below the prefix and stops at the first mismatch. An empty prefix yields the whole
    // store.
    auto collect = [&](const auto& values) {
        for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix);
             ++it) {
            keys.push_back(it->first);
        }
    };
    collect(state.ints);
    collect(state.strings);
    // Each map adds a sorted run, and the two must be interleaved: ints a1, a3 and string a2
    // become a1, a2, a3.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    StoreState& state = Loaded();
    auto found = state.ints.find(key);
    // An equal value leaves `changed` alone, so setting it again causes no disk write. A key found
    // here cannot also be in the other map.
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
    // Adding the counts runs both erases; a short-circuiting test could skip the second.
    if (state.ints.erase(key) + state.strings.erase(key) > 0) {
        state.changed = true;
    }
}

void SettingsStore::DeleteAll() {
    StoreState& state = Loaded();
    // The file itself stays until the next Save, which writes two empty sections over it.
    if (!state.ints.empty() || !state.strings.empty()) {
        state.ints.clear();
        state.strings.clear();
        state.changed = true;
    }
}

std::string SettingsStore::LoadFromText(const std::string& text) {
    StoreState& state = Loaded();
    state.ints.clear();
    state.strings.clear();
    // The text counts as loaded content, not as an edit, so Save writes nothing until a later
    // change.
    state.changed = false;
    std::string reason = Parse(text, state);
    if (!reason.empty()) {
        state.ints.clear();
        state.strings.clear();
    }
    return reason;
}

std::string SettingsStore::ToText() {
    return Serialize(Loaded());
}

void SettingsStore::Save() {
    // If the folder has changed since the last access, this loads from the new one and finds
    // nothing to write, so save before switching folders.
    StoreState& state = Loaded();
    if (!state.changed || state.readOnly) {
        return;
    }
    std::string text = Serialize(state);
    // On failure Files has logged it, and the changes stay pending for the next save.
    if (Files::WriteText(state.loadedFrom / FILE_NAME, text)) {
        state.changed = false;
    }
}

void SettingsStore::Reload() {
    // A blank state also lifts `readOnly`, so a file that has become readable can be saved to
    // again.
    State() = StoreState{};
    Loaded();
}

void SettingsStore::ResetForTests() {
    State() = StoreState{};
}

}  // namespace Engine
