/*
 * Backs a string setting with a member, so reads after construction never go to the store.
 */
#include "frame/values/StoredStringValue.h"

#include <utility>

#include "platform/storage/SettingsStore.h"

namespace Shared {

StoredStringValue::StoredStringValue(std::string key, std::string defaultValue)
    : _key(std::move(key)), _value(Engine::SettingsStore::GetString(_key, defaultValue)) {}

void StoredStringValue::SetValue(const std::string& value) {
    // A reference to the cached string itself, as `Value` returns it, compares equal and ends
    // here.
    if (value == _value) {
        return;
    }
    _value = value;
    Engine::SettingsStore::SetString(_key, _value);
    Engine::SettingsStore::Save();
}

bool StoredStringValue::HasSavedValue() const {
    return Engine::SettingsStore::HasKey(_key);
}

}  // namespace Shared
