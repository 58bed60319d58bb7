#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace MainProject {
namespace WeaponPart {
class WeaponConfig;
}

/// The weapons the player owns, with their upgrade levels. Each level context makes one, which reads
/// the stored list at once; every change stores the whole list. Weapons compare by identity.
///
/// Stored: "wpnskntck" the number of slots; per slot i, "wnssvksd{i}" the weapon asset's name and
/// "wnslvlvsd{i}" its level.
class UserInventoryController {
public:
    struct WeaponInfo {
        const WeaponPart::WeaponConfig* WeaponConfig = nullptr;  ///< the owned weapon, never null
        int Level = 0;  ///< upgrades bought, >= 0; 0: not yet upgraded
    };

    /// Reads the stored weapons: the slots below the stored count that hold a name, in slot order,
    /// at the cost of the slots stored however large the count.
    UserInventoryController();
    UserInventoryController(const UserInventoryController&) = delete;
    UserInventoryController& operator=(const UserInventoryController&) = delete;

    /// Raised when a weapon is added, and when one already owned is offered again.
    Engine::Event<const WeaponPart::WeaponConfig*> OnWeaponObtained;

private:
    std::string weaponsCountKey;

public:
    std::vector<WeaponInfo> ActiveWeapons;  ///< the owned weapons, in the order they were obtained

    bool HasWeapon(const WeaponPart::WeaponConfig* weapon) const;
    /// The owned weapon's level; 0 when it is not owned.
    int GetLevelOfWeapon(const WeaponPart::WeaponConfig* weapon) const;
    /// Obtains a weapon: a new one is appended at level 0 and stored at once; either way
    /// `OnWeaponObtained` is raised.
    void AddWeapon(const WeaponPart::WeaponConfig* weapon);
    /// Raises an owned weapon's level by one and stores the list; false, storing nothing, when the
    /// weapon is not owned.
    bool IncreaseLevelWeapon(const WeaponPart::WeaponConfig* weapon);
    /// Stores the count and every slot of the list, then saves the store once. Slots past the end
    /// keep what they held.
    void Save();

    static std::string GetWeaponNameKey(int slot);
    static std::string GetWeaponLevelKey(int slot);

private:
    void Load();
    WeaponInfo* Find(const WeaponPart::WeaponConfig* weapon);
    const WeaponInfo* Find(const WeaponPart::WeaponConfig* weapon) const;
};

}  // namespace MainProject
