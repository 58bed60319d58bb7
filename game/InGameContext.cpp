/*
 * Gathers the services of a running level into one object, through whose members other code
 * reaches them. The constructor does all the work in one pass: shared pools are pointed to, plain
 * controllers are created and owned, and the rest come from `GetInstance`, `GetOrCreate` or a
 * search for an existing object. The main camera is looked up across the loaded scenes and given
 * two more components. Nothing here assigns `InGameContext::Current`, so code called during
 * construction cannot count on finding this context there.
 */
#include "frame/context/InGameContext.h"

#include <vector>

#include "citylife/ai/AiController.h"
#include "citylife/citizens/CitizensManager.h"
#include "citylife/traffic/TrafficManager.h"
#include "citylife/waypoints/DistrictsManager.h"
#include "economy/base/BaseController.h"
#include "economy/currency/CurrencyGenerator.h"
#include "economy/flights/ItemFlyController.h"
#include "economy/mining/MiningObjectsController.h"
#include "economy/saves/SavesController.h"
#include "frame/events/WorldEventsController.h"
#include "frame/helpers/EngineExtensions.h"
#include "frame/inventory/UserInventoryController.h"
#include "frame/objects/InGameStateController.h"
#include "frame/objects/PauseController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/tags/InGameContainer.h"
#include "levelscript/camera/AlphaOverlappingController.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "levelscript/emoji/EmojiController.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "levelscript/guidance/ArrowController.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/quests/QuestsController.h"
#include "levelscript/sounds/AudioListenerController.h"
#include "levelscript/sounds/SoundAmbientController.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "units/breakables/BreakedObjectController.h"
#include "units/control/UserInputController.h"
#include "units/control/UserUnitController.h"
#include "units/fire/FlammableController.h"
#include "units/interactions/InteractionController.h"
#include "units/wanted/WantedObjectsController.h"
#include "units/weapons/ProjectilesController.h"

namespace MainProject {
namespace {

// The scene's camera marked main, on an active object, whether or not it has woken yet: the context
// is built in the wake of the level's first object, before the rest of the scene has run a hook.
Engine::SceneObject* MainCameraObject() {
    // One list serves all roots and is emptied before each, so a camera already turned down is not
    // looked at again.
    std::vector<Engine::Camera*> cameras;
    for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes()) {
        for (Engine::SceneObject* root : scene->RootObjects()) {
            cameras.clear();
            root->GetComponentsInChildren(cameras, false);
            for (Engine::Camera* camera : cameras) {
                // The first match wins, so with two main cameras the one in the earlier loaded
                // scene, or under the earlier root, is taken.
                if (camera->IsMain && camera->IsEnabled()) {
                    return &camera->GetObject();
                }
            }
        }
    }
    // Reached when no loaded scene holds an enabled main camera.
    return nullptr;
}

}  // namespace

InGameContext::InGameContext() {
    // The pools are single shared instances; the context only points to them, unlike the
    // controllers below that it makes with `make_unique`.
    ObjectsPool = &Shared::ObjectsPool::GetInstance();
    ParticlesPool = &Shared::ParticlesPool::GetInstance();

    ProjectilesController = std::make_unique<WeaponPart::ProjectilesController>();
    StateController = std::make_unique<InGameStateController>();
    Container = std::make_unique<InGameContainer>();
    // Several members bear the name of their own class, which hides the class inside this
    // constructor; the namespace in front reaches the type again.
    WorldEventsController = std::make_unique<MainProject::WorldEventsController>();
    EmojiController = std::make_unique<MainProject::EmojiController>();
    miningObjectsController = std::make_unique<MainProject::MiningObjectsController>();

    UiInGame = Engine::Find::FirstObjectOfType<UiPart::UiInGame>(true);
    // A level may have no HUD. The member then stays null, and code that reads it has to check.
    // When there is one, it is initialized before the controllers below are fetched.
    if (UiInGame != nullptr) {
        UiInGame->Initialize();
    }

    UserUnitController = GetInstance<MainProject::UserUnitController>("UserUnitController");
    UserInputController = GetInstance<MainProject::UserInputController>("UserInputController");
    InteractionController = GetInstance<MainProject::InteractionController>("InteractionController");
    FinishController = GetInstance<FinishControllerBase>("FinishControllerBase");
    AiController = GetInstance<MainProject::AiController>("AiController");
    CitizensManager = GetInstance<MainProject::CitizensManager>("CitizensManager");
    DistrictsManager = GetInstance<MainProject::DistrictsManager>("DistrictsManager");
    TrafficManager = GetInstance<MainProject::TrafficManager>("TrafficManager");
    FlammableController = GetInstance<FirePart::FlammableController>("FlammableController");
    AlphaOverlappingController =
        GetInstance<MainProject::AlphaOverlappingController>("AlphaOverlappingController");
    BreakedObjectController = GetInstance<MainProject::BreakedObjectController>("BreakedObjectController");
    ArrowController = GetInstance<MainProject::ArrowController>("ArrowController");
    PauseController = GetInstance<MainProject::PauseController>("PauseController");
    // The string differs from the class name here, so it must not be changed to match without
    // checking what `GetInstance` does with it.
    WorldSoundsController = GetInstance<MainProject::WorldSoundsController>("CollisionSoundsController");
    WantedObjectsController = GetInstance<MainProject::WantedObjectsController>("WantedObjectsController");
    SavesController = GetInstance<MainProject::SavesController>("SavesController");
    currencyGenerator = GetInstance<MainProject::CurrencyGenerator>("CurrencyGenerator");

    QuestsController = std::make_unique<MainProject::QuestsController>();
    BaseController = GetInstance<MainProject::BaseController>("BaseController");

    // The main camera is the scene's own: never made here, only given its two components.
    Engine::SceneObject* camera = MainCameraObject();
    // Both components go on the same camera object, and one that the scene already carries is kept
    // rather than doubled.
    ShakeableCamera = Helpers::EngineExtensions::GetOrAddComponent<MainProject::ShakeableCamera>(camera);
    AudioListenerController =
        Helpers::EngineExtensions::GetOrAddComponent<MainProject::AudioListenerController>(camera);
    SoundAmbientController = MainProject::SoundAmbientController::GetOrCreate();

    itemFlyController = Engine::Find::FirstObjectOfType<MainProject::ItemFlyController>(false);
    inventoryController = std::make_unique<UserInventoryController>();
}

// Defaulted here and not in the class, because a `unique_ptr` can delete only a complete type and
// this file includes the headers of the controllers it owns.
InGameContext::~InGameContext() = default;

}  // namespace MainProject
