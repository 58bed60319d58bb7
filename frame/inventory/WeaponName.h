#pragma once

#include <string>

namespace MainProject {
namespace WeaponPart {
class WeaponConfig;
}

/// The weapon asset's name, the key the inventory stores it under. Defined where the weapon type is
/// whole, so the inventory needs only its name.
const std::string& WeaponName(const WeaponPart::WeaponConfig& weapon);

}  // namespace MainProject
