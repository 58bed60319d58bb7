#pragma once

#include <string>

namespace Shared {

/// One string of the settings store with a cached copy. The store is read once, when this is
/// made; a write that changes the value stores it and saves the store at once.
class StoredStringValue {
public:
    StoredStringValue(std::string key, std::string defaultValue);

    const std::string& Value() const { return _value; }
    /// Nothing when the value equals the cached one.
    void SetValue(const std::string& value);
    /// Whether the store holds the key.
    bool HasSavedValue() const;

private:
    const std::string _key;
    std::string _value;
};

}  // namespace Shared
