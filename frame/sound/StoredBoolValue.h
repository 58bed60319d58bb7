#pragma once

#include <string>

namespace SoundPart {

/// A sound switch of the settings store, kept there as the integer 1 or 0; any non-zero integer
/// reads as on. The store is read once, when this is made; a change is stored and the store saved
/// at once.
class StoredBoolValue {
public:
    StoredBoolValue(std::string key, bool defaultValue);

    bool Value() const { return _value; }
    /// Nothing when the value equals the cached one.
    void SetValue(bool value);
    /// Whether the store holds the key.
    bool HasSavedValue() const;

private:
    std::string _key;
    bool _value;
};

}  // namespace SoundPart
