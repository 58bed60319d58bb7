#pragma once

#include <string>
#include <vector>

#include "platform/data/Reflected.h"

namespace Engine {
class Template;
}

namespace MainProject {
class AllEmojiesConfig;
class AlphaOverlappingConfig;
class CollisionSoundsConfig;
class InGameCameraOptionsConfig;
class LevelsConfig;
class ObjectTag;
class PlayerCurrencyConfig;
class UpgradesConfig;
namespace WeaponPart {
class WeaponConfig;
}
}  // namespace MainProject

/// The global settings of the game, the resource "GameConfig". Read-only; every other tunable asset is
/// reached from here or from the objects of the scenes. A setting whose asset type lives in a folder
/// above this one (the team relations of units/) is held as a plain asset and cast where it is used.
class GameConfig : public Engine::Asset {
public:
    bool UseDebugPanel = false;                                ///< false switches the hidden debug menu off
    const Engine::Asset* DefaultTeamRelationConfig = nullptr;  ///< team relations at launch; may be empty
    /// The default gameplay cameras; empty: no gameplay camera unless the controlled object brings its own.
    const MainProject::InGameCameraOptionsConfig* InGameCameraOptionsConfig = nullptr;
    const MainProject::AlphaOverlappingConfig* AlphaOverlappingConfig =
        nullptr;                                              ///< see-through; may be empty
    const MainProject::LevelsConfig* LevelsConfig = nullptr;  ///< the authored level order
    const MainProject::CollisionSoundsConfig* CollisionSoundsConfig =
        nullptr;                                                   ///< collision sounds; may be empty
    const MainProject::AllEmojiesConfig* EmojiesConfig = nullptr;  ///< emoji table; may be empty
    const MainProject::ObjectTag* WantedTag = nullptr;             ///< the tag of wanted units; may be empty
    const MainProject::PlayerCurrencyConfig* CurrencyConfig = nullptr;  ///< the currencies and their visuals
    const MainProject::UpgradesConfig* UpgradesConfig = nullptr;        ///< the weapon upgrade table
    const Engine::Template* ArrowTemplate = nullptr;  ///< the ground destination arrow; may be empty
    std::string PrivacyPolicy;  ///< privacy-policy address; empty: the publisher's own link
    /// Every weapon asset that a stored weapon name may name.
    std::vector<const MainProject::WeaponPart::WeaponConfig*> AllUnitWeapons;

    template <class V>
    void VisitFields(V& visit) {
        visit("UseDebugPanel", UseDebugPanel);
        visit("DefaultTeamRelationConfig", DefaultTeamRelationConfig);
        visit("InGameCameraOptionsConfig", InGameCameraOptionsConfig);
        visit("AlphaOverlappingConfig", AlphaOverlappingConfig);
        visit("LevelsConfig", LevelsConfig);
        visit("CollisionSoundsConfig", CollisionSoundsConfig);
        visit("EmojiesConfig", EmojiesConfig);
        visit("WantedTag", WantedTag);
        visit("CurrencyConfig", CurrencyConfig);
        visit("UpgradesConfig", UpgradesConfig);
        visit("ArrowTemplate", ArrowTemplate);
        visit("PrivacyPolicy", PrivacyPolicy);
        visit("AllUnitWeapons", AllUnitWeapons);
    }
};
