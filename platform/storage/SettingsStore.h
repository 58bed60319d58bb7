#pragma once

#include <string>
#include <vector>

namespace Engine {

/// The player's settings: one global set of keys, each holding an int or a string, kept in
/// `settings.json` in the data folder. Loaded on first access; changes reach the disk only on
/// `Save`, so values set but not saved are gone after a restart. A file that cannot be read is
/// left as it is and the store runs on defaults without saving over it; a damaged one is moved
/// aside (the last few are kept) and the store starts empty. Main thread only.
class SettingsStore {
public:
    /// The default when the key is missing or holds a string.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// The default when the key is missing or holds an int.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    /// The stored keys of either kind that begin with `prefix`, in byte order. Costs what the
    /// store holds under the prefix, so callers can walk numbered keys without guessing a range.
    static std::vector<std::string> KeysStartingWith(const std::string& prefix);

    /// Setting a key replaces its value of either kind.
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, std::string value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes the file, and only when something changed since the last save or load.
    static void Save();

    /// Replaces what is in memory with the values of a settings file's text, touching no file, as a
    /// load of that file would. Returns why the text is not a settings file (the store is then
    /// empty), or nothing. For tools and tests that work on bytes rather than on the data folder.
    static std::string LoadFromText(const std::string& text);
    /// The text `Save` would write.
    static std::string ToText();

    /// Drops what is in memory and reads the file again, as a restart of the game would.
    static void Reload();
    /// Forgets everything without touching the disk; the next access loads again.
    static void ResetForTests();
};

}  // namespace Engine
