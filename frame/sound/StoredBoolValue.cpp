/*
 * Keeps a switch in memory, read from the settings store once at construction and written back as
 * 1 or 0.
 */
#include "frame/sound/StoredBoolValue.h"

#include <utility>

#include "platform/storage/SettingsStore.h"

namespace SoundPart {

StoredBoolValue::StoredBoolValue(std::string key, bool defaultValue)
    : _key(std::move(key)), _value(Engine::SettingsStore::GetInt(_key, defaultValue ? 1 : 0) != 0) {}

void StoredBoolValue::SetValue(bool value) {
    // An unchanged value returns here and costs no write or save.
    if (value == _value) {
        return;
    }
    _value = value;
    Engine::SettingsStore::SetInt(_key, _value ? 1 : 0);
    Engine::SettingsStore::Save();
}

bool StoredBoolValue::HasSavedValue() const {
    return Engine::SettingsStore::HasKey(_key);
}

}  // namespace SoundPart
