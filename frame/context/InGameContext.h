#pragma once

#include <memory>
#include <string>

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"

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
/// their scene. Every field is set once, by the constructor.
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
        if (T* found = Engine::Find::FirstObjectOfType<T>(true)) {
            return found;
        }
        return &Engine::SceneObject::Create("[" + defaultName + "] (Auto created)").AddComponent<T>();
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
    UiPart::UiInGame* UiInGame = nullptr;  ///< the HUD root of the scene; null when the scene has none
    Shared::ObjectsPool* ObjectsPool = nullptr;      ///< the level's object pool (a scene service)
    Shared::ParticlesPool* ParticlesPool = nullptr;  ///< the level's particle pool (a scene service)
    std::unique_ptr<MainProject::EmojiController> EmojiController;  ///< emoji pop-ups, owned
    std::unique_ptr<WeaponPart::ProjectilesController> ProjectilesController;  ///< flying projectiles, owned
    MainProject::UserUnitController* UserUnitController = nullptr;      ///< what the player controls
    MainProject::UserInputController* UserInputController = nullptr;    ///< the stick input
    MainProject::InteractionController* InteractionController = nullptr;  ///< running interactions
    MainProject::AiController* AiController = nullptr;                  ///< the utility-AI brains
    MainProject::CitizensManager* CitizensManager = nullptr;            ///< the citizen population
    MainProject::DistrictsManager* DistrictsManager = nullptr;          ///< districts and their waypoints
    MainProject::TrafficManager* TrafficManager = nullptr;              ///< the ambient traffic
    std::unique_ptr<InGameContainer> Container;                         ///< the tag registry, owned
    FirePart::FlammableController* FlammableController = nullptr;       ///< the fire simulation
    MainProject::AlphaOverlappingController* AlphaOverlappingController = nullptr;  ///< see-through of occluders
    MainProject::BreakedObjectController* BreakedObjectController = nullptr;  ///< broken props
    std::unique_ptr<MainProject::WorldEventsController> WorldEventsController;  ///< the event bus, owned
    std::unique_ptr<MainProject::QuestsController> QuestsController;  ///< the active quest, owned
    MainProject::ArrowController* ArrowController = nullptr;          ///< the destination arrow
    FinishControllerBase* FinishController = nullptr;                 ///< the level's finish, of any kind
    MainProject::PauseController* PauseController = nullptr;          ///< pause tokens
    MainProject::ShakeableCamera* ShakeableCamera = nullptr;  ///< on the main camera; null without one
    MainProject::WorldSoundsController* WorldSoundsController = nullptr;  ///< collision and world sounds
    /// On the main camera; null without one.
    MainProject::AudioListenerController* AudioListenerController = nullptr;
    /// The ambient sound; null when the scene has none and the game no default one.
    MainProject::SoundAmbientController* SoundAmbientController = nullptr;
    MainProject::WantedObjectsController* WantedObjectsController = nullptr;  ///< the wanted list

    /// The item-flight service: the first active one of the scene, or null.
    MainProject::ItemFlyController* ItemFlyController() const { return itemFlyController; }

    MainProject::SavesController* SavesController = nullptr;  ///< the save service

    MainProject::CurrencyGenerator* CurrencyGenerator() const { return currencyGenerator; }
    MainProject::MiningObjectsController* MiningObjectsController() const { return miningObjectsController.get(); }

    MainProject::BaseController* BaseController = nullptr;  ///< the base and its survivors

    /// The player's weapons, made with the context.
    UserInventoryController* InventoryController() const { return inventoryController.get(); }
    void SetInventoryController(std::unique_ptr<UserInventoryController> inventory);

private:
    MainProject::ItemFlyController* itemFlyController = nullptr;
    MainProject::CurrencyGenerator* currencyGenerator = nullptr;
    std::unique_ptr<MainProject::MiningObjectsController> miningObjectsController;
    std::unique_ptr<UserInventoryController> inventoryController;
};

}  // namespace MainProject
