/*
 * Backs an integer setting with a member, so reads after construction never go to the store.
 */
#include "frame/values/StoredIntValue.h"

#include <utility>

#include "platform/storage/SettingsStore.h"

namespace Shared {

// `_key` is declared before `_value`, so the read uses the filled member, not the moved-from
// argument.
StoredIntValue::StoredIntValue(std::string key, int defaultValue)
    : _key(std::move(key)), _value(Engine::SettingsStore::GetInt(_key, defaultValue)) {}

void StoredIntValue::SetValue(int value) {
    if (value == _value) {
        return;
    }
    _value = value;
    Engine::SettingsStore::SetInt(_key, _value);
    Engine::SettingsStore::Save();
}

bool StoredIntValue::HasSavedValue() const {
    return Engine::SettingsStore::HasKey(_key);
}

}  // namespace Shared
