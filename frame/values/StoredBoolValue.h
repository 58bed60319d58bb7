#pragma once

#include <string>

namespace Shared {

/// One switch of the settings store, kept there as the integer 1 or 0; any non-zero integer reads
/// as true. The store is read once, when this is made; a write that changes the value stores it
/// and saves the store at once.
class StoredBoolValue {
public:
    StoredBoolValue(std::string key, bool defaultValue);

    bool Value() const { return _value; }
    /// Nothing when the value equals the cached one.
    void SetValue(bool value);
    /// Whether the store holds the key.
    bool HasSavedValue() const;

private:
    const std::string _key;
    bool _value;
};

}  // namespace Shared
