#pragma once

#include <memory>
#include <string>

#include "frame/context/SceneServiceRef.h"
#include "frame/helpers/SceneServiceLookup.h"

namespace Shared {
class ObjectsPool;
class ParticlesPool;
}  // namespace Shared

namespace MainProject {

class AiController;
class AlphaOverlappingController;
class ArrowController;
class AudioListenerController;
class BaseController;
class BreakedObjectController;
class CitizensManager;
class CurrencyGenerator;
class DistrictsManager;
class EmojiController;
class FinishControllerBase;
class InGameContainer;
class InGameStateController;
class InteractionController;
class ItemFlyController;
class MiningObjectsController;
class PauseController;
class QuestsController;
class SavesController;
class ShakeableCamera;
class SoundAmbientController;
class TrafficManager;
class UserInputController;
class UserInventoryController;
class UserUnitController;
class WantedObjectsController;
class WorldEventsController;
class WorldSoundsController;

namespace FirePart {
class FlammableController;
}
namespace UiPart {
class UiInGame;
}
namespace WeaponPart {
class ProjectilesController;
}

/// The services of the loaded level, reached through `InGameContext::Current` while a level scene is
/// loaded. The context owns the plain services it creates; the scene services it finds belong to
/// their scene and are held weakly, so one destroyed before the level ends reads empty. Every field
/// is set once, by the constructor (defined with the top of the game, which sees every service).
///
/// The constructor runs inside the wake of the level's initializer, before `Current` is set: what it
/// creates, and the scene services it makes on the spot, must not read `Current` when they wake.
class InGameContext {
public:
    /// The loaded level's context, or null (the first scene, and from a level's unload until the
    /// next level publishes its own).
    static std::unique_ptr<InGameContext> Current;

    /// The first component of type T (a derived type counts) in the loaded scenes, inactive objects
    /// included; else a new one on a new object "[" + defaultName + "] (Auto created)" in the active
    /// scene. Silent either way.
    template <class T>
    static T* GetInstance(const std::string& defaultName) {
        return &Helpers::SceneServiceLookup::FindOrCreate<T>(defaultName, true);
    }

    /// The loaded level's object pool; without a level (tools, bare tests) the active pool of the
    /// scenes, made on the spot when there is none.
    static Shared::ObjectsPool& LevelObjectsPool();
    /// The same for the particle pool.
    static Shared::ParticlesPool& LevelParticlesPool();

    /// Builds every service of the level, in the order they rely on one another.
    InGameContext();
    ~InGameContext();
    InGameContext(const InGameContext&) = delete;
    InGameContext& operator=(const InGameContext&) = delete;

    std::unique_ptr<InGameStateController> StateController;  ///< the level phase, owned
    SceneServiceRef<UiPart::UiInGame> UiInGame;  ///< the HUD root of the scene; null when the scene has none
    SceneServiceRef<Shared::ObjectsPool> ObjectsPool;      ///< the level's object pool (a scene service)
    SceneServiceRef<Shared::ParticlesPool> ParticlesPool;  ///< the level's particle pool (a scene service)
    std::unique_ptr<MainProject::EmojiController> EmojiController;              ///< emoji pop-ups, owned
    std::unique_ptr<WeaponPart::ProjectilesController> ProjectilesController;   ///< flying projectiles, owned
    SceneServiceRef<MainProject::UserUnitController> UserUnitController;        ///< what the player controls
    SceneServiceRef<MainProject::UserInputController> UserInputController;      ///< the stick input
    SceneServiceRef<MainProject::InteractionController> InteractionController;  ///< running interactions
    SceneServiceRef<MainProject::AiController> AiController;                    ///< the utility-AI brains
    SceneServiceRef<MainProject::CitizensManager> CitizensManager;              ///< the citizen population
    SceneServiceRef<MainProject::DistrictsManager> DistrictsManager;     ///< districts and their waypoints
    SceneServiceRef<MainProject::TrafficManager> TrafficManager;         ///< the ambient traffic
    std::unique_ptr<InGameContainer> Container;                          ///< the tag registry, owned
    SceneServiceRef<FirePart::FlammableController> FlammableController;  ///< the fire simulation
    SceneServiceRef<MainProject::AlphaOverlappingController>
        AlphaOverlappingController;  ///< see-through of occluders
    SceneServiceRef<MainProject::BreakedObjectController> BreakedObjectController;  ///< broken props
    std::unique_ptr<MainProject::WorldEventsController> WorldEventsController;      ///< the event bus, owned
    std::unique_ptr<MainProject::QuestsController> QuestsController;  ///< the active quest, owned
    SceneServiceRef<MainProject::ArrowController> ArrowController;    ///< the destination arrow
    SceneServiceRef<FinishControllerBase> FinishController;           ///< the level's finish, of any kind
    SceneServiceRef<MainProject::PauseController> PauseController;    ///< pause tokens
    SceneServiceRef<MainProject::ShakeableCamera> ShakeableCamera;  ///< on the main camera; null without one
    SceneServiceRef<MainProject::WorldSoundsController>
        WorldSoundsController;  ///< collision and world sounds
    /// On the main camera; null without one.
    SceneServiceRef<MainProject::AudioListenerController> AudioListenerController;
    /// The ambient sound; null when the scene has none and the game no default one.
    SceneServiceRef<MainProject::SoundAmbientController> SoundAmbientController;
    SceneServiceRef<MainProject::WantedObjectsController> WantedObjectsController;  ///< the wanted list

    /// The item-flight service: the first active one of the scene, or null.
    MainProject::ItemFlyController* ItemFlyController() const { return itemFlyController.Get(); }

    SceneServiceRef<MainProject::SavesController> SavesController;  ///< the save service

    MainProject::CurrencyGenerator* CurrencyGenerator() const { return currencyGenerator.Get(); }
    MainProject::MiningObjectsController* MiningObjectsController() const {
        return miningObjectsController.get();
    }

    SceneServiceRef<MainProject::BaseController> BaseController;  ///< the base and its survivors

    /// The player's weapons, made with the context.
    UserInventoryController* InventoryController() const { return inventoryController.get(); }
    void SetInventoryController(std::unique_ptr<UserInventoryController> inventory);

private:
    SceneServiceRef<MainProject::ItemFlyController> itemFlyController;
    SceneServiceRef<MainProject::CurrencyGenerator> currencyGenerator;
    std::unique_ptr<MainProject::MiningObjectsController> miningObjectsController;
    std::unique_ptr<UserInventoryController> inventoryController;
};

}  // namespace MainProject
