#pragma once

#include <string>

namespace Shared {

/// One integer of the settings store with a cached copy. The store is read once, when this is
/// made; a write that changes the value stores it and saves the store at once.
class StoredIntValue {
public:
    StoredIntValue(std::string key, int defaultValue);

    int Value() const { return _value; }
    /// Nothing when the value equals the cached one.
    void SetValue(int value);
    /// Whether the store holds the key.
    bool HasSavedValue() const;

private:
    const std::string _key;
    int _value;
};

}  // namespace Shared
