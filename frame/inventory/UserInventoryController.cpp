/*
 * Keeps the owned weapons as a list in memory and mirrors it to the settings store. Construction
 * reads the store back and resolves each stored name through the game config, so the config must
 * be set before an inventory is made, or no weapon is recognised. Adding or upgrading a weapon
 * alters the list first and then rewrites all of it. A slot is just a position in the list, so
 * entries dropped while loading leave no gap at the next save.
 */
#include "frame/inventory/UserInventoryController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/inventory/WeaponName.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

namespace MainProject {

namespace {

// These spellings are the saved format: a changed key no longer finds what earlier runs stored.
constexpr const char* WEAPONS_COUNT_KEY = "wpnskntck";
constexpr const char* WEAPON_NAME_KEY_PREFIX = "wnssvksd";
constexpr const char* WEAPON_LEVEL_KEY_PREFIX = "wnslvlvsd";

// The first weapon of the game's list that bears the name.
const WeaponPart::WeaponConfig* FindWeaponByName(const std::string& name) {
    if (Game::GameConfig == nullptr) {
        return nullptr;
    }
    for (const WeaponPart::WeaponConfig* weapon : Game::GameConfig->AllUnitWeapons) {
        if (weapon != nullptr && WeaponName(*weapon) == name) {
            return weapon;
        }
    }
    return nullptr;
}

// The slot number of a name key as `GetWeaponNameKey` spells it ("wnssvksd7"), else -1.
int SlotOfNameKey(const std::string& key) {
    // The keys passed in were selected by this prefix, so substr cannot start past their end.
    const std::string_view digits =
        std::string_view(key).substr(std::char_traits<char>::length(WEAPON_NAME_KEY_PREFIX));
    // An int has at most ten digits, so longer text is refused before the sum, which therefore
    // fits an int64_t. A leading zero is refused because to_string writes none: "07" would
    // otherwise claim slot 7 as well as "7".
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) {
        return -1;
    }
    int64_t slot = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        slot = slot * 10 + (c - '0');
    }
    // Ten digits can still exceed an int: 2147483647 is kept, 9999999999 gives -1.
    return slot <= std::numeric_limits<int>::max() ? static_cast<int>(slot) : -1;
}

// The slots below `count` that the store holds a name key for, in slot order: the slots a walk
// from 0 to count - 1 would find filled, at the cost of what the store holds rather than of the
// count, which a damaged store may set to two billion.
std::vector<int> StoredSlotsBelow(int count) {
    std::vector<int> slots;
    for (const std::string& key : Engine::SettingsStore::KeysStartingWith(WEAPON_NAME_KEY_PREFIX)) {
        const int slot = SlotOfNameKey(key);
        if (slot >= 0 && slot < count) {
            slots.push_back(slot);
        }
    }
    // Sorted as numbers, so slot 2 comes before slot 10. Load relies on this for the order of the
    // list and for which of two duplicates is kept.
    std::sort(slots.begin(), slots.end());
    return slots;
}

}  // namespace

UserInventoryController::UserInventoryController() : weaponsCountKey(WEAPONS_COUNT_KEY) {
    Load();
}

std::string UserInventoryController::GetWeaponNameKey(int slot) {
    return WEAPON_NAME_KEY_PREFIX + std::to_string(slot);
}

std::string UserInventoryController::GetWeaponLevelKey(int slot) {
    return WEAPON_LEVEL_KEY_PREFIX + std::to_string(slot);
}

void UserInventoryController::Load() {
    const int count = Engine::SettingsStore::GetInt(weaponsCountKey, 0);
    // A count of zero or less gives no slots, so a first start leaves the list empty.
    for (const int slot : StoredSlotsBelow(count)) {
        const std::string name = Engine::SettingsStore::GetString(GetWeaponNameKey(slot));
        // Save writes an empty name for an entry without a weapon, so such a slot is passed over
        // without an error line.
        if (name.empty()) {
            continue;
        }
        // A negative level can only come from a damaged store; it counts as not yet upgraded.
        const int level = std::max(0, Engine::SettingsStore::GetInt(GetWeaponLevelKey(slot), 0));
        const WeaponPart::WeaponConfig* weapon = FindWeaponByName(name);
        if (weapon == nullptr) {
            Engine::Log::Error("Didn't find weapon! " + name);
            continue;
        }
        // The first slot of a weapon wins, with its level. A second entry would be unreachable,
        // since Find stops at the first match.
        if (HasWeapon(weapon)) {
            Engine::Log::Error("Already has weapon weapon = " + name);
            continue;
        }
        ActiveWeapons.push_back({weapon, level});
    }
}

UserInventoryController::WeaponInfo* UserInventoryController::Find(const WeaponPart::WeaponConfig* weapon) {
    // The pointer returned leads into the vector, so it must not be kept across an AddWeapon,
    // which may move the entries.
    const auto found = std::find_if(ActiveWeapons.begin(), ActiveWeapons.end(),
                                    [weapon](const WeaponInfo& info) { return info.WeaponConfig == weapon; });
    return found != ActiveWeapons.end() ? &*found : nullptr;
}

const UserInventoryController::WeaponInfo* UserInventoryController::Find(
    const WeaponPart::WeaponConfig* weapon) const {
    // Shares the search above; casting const away is harmless here because that search changes
    // nothing.
    return const_cast<UserInventoryController*>(this)->Find(weapon);
}

bool UserInventoryController::HasWeapon(const WeaponPart::WeaponConfig* weapon) const {
    return weapon != nullptr && Find(weapon) != nullptr;
}

int UserInventoryController::GetLevelOfWeapon(const WeaponPart::WeaponConfig* weapon) const {
    const WeaponInfo* info = weapon != nullptr ? Find(weapon) : nullptr;
    return info != nullptr ? info->Level : 0;
}

void UserInventoryController::AddWeapon(const WeaponPart::WeaponConfig* weapon) {
    if (weapon == nullptr) {
        Engine::Log::Error("Can't add null weapon!");
        return;
    }
    if (HasWeapon(weapon)) {
        // The list is unchanged, so nothing is stored and the weapon keeps its level.
        OnWeaponObtained.Raise(weapon);
        return;
    }
    ActiveWeapons.push_back({weapon, 0});
    // Stored before the event, so a listener already finds the weapon both in the list and in the
    // store.
    Save();
    OnWeaponObtained.Raise(weapon);
}

bool UserInventoryController::IncreaseLevelWeapon(const WeaponPart::WeaponConfig* weapon) {
    WeaponInfo* info = weapon != nullptr ? Find(weapon) : nullptr;
    if (info == nullptr) {
        return false;
    }
    // Stays at the int maximum, where adding one would overflow.
    info->Level = info->Level < std::numeric_limits<int>::max() ? info->Level + 1 : info->Level;
    Save();
    return true;
}

void UserInventoryController::Save() {
    // The count bounds what Load reads: with two weapons it is 2, and a leftover key for slot 2 or
    // above is ignored.
    Engine::SettingsStore::SetInt(weaponsCountKey, static_cast<int>(ActiveWeapons.size()));
    for (size_t i = 0; i < ActiveWeapons.size(); ++i) {
        const int slot = static_cast<int>(i);
        const WeaponInfo& info = ActiveWeapons[i];
        Engine::SettingsStore::SetString(GetWeaponNameKey(slot),
                                         info.WeaponConfig != nullptr ? WeaponName(*info.WeaponConfig) : "");
        Engine::SettingsStore::SetInt(GetWeaponLevelKey(slot), info.Level);
    }
    Engine::SettingsStore::Save();
}

}  // namespace MainProject
