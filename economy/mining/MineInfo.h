#pragma once

namespace MainProject {

class MiningObject;

namespace WeaponPart {
class WeaponConfig;
}

/// The node a mining unit should strike and the tool to strike it with.
struct MineInfo {
    MainProject::MiningObject* MiningObject = nullptr;  ///< the chosen node; never null in a found record
    const WeaponPart::WeaponConfig* Weapon =
        nullptr;  ///< the chosen mining tool; never null in a found record
};

}  // namespace MainProject
