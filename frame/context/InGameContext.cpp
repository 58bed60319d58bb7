#include "frame/context/InGameContext.h"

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
#include "platform/core/Facilities.h"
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

void Install() {}

// A test must never see the level of the one before it.
void Reset() { InGameContext::Current.reset(); }

Engine::SceneObject* MainCameraObject() {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera != nullptr ? &camera->GetObject() : nullptr;
}

}  // namespace

TOWNHOLD_FACILITY(InGameContext, &Install, &Reset);

std::unique_ptr<InGameContext> InGameContext::Current;

// The fields are filled here in the order the services rely on one another, not in the order they
// are declared.
Shared::ObjectsPool& InGameContext::LevelObjectsPool() {
    if (Current != nullptr && Current->ObjectsPool != nullptr) {
        return *Current->ObjectsPool;
    }
    return Shared::ObjectsPool::GetInstance();
}

Shared::ParticlesPool& InGameContext::LevelParticlesPool() {
    if (Current != nullptr && Current->ParticlesPool != nullptr) {
        return *Current->ParticlesPool;
    }
    return Shared::ParticlesPool::GetInstance();
}

InGameContext::InGameContext() {
    ObjectsPool = &Shared::ObjectsPool::GetInstance();
    ParticlesPool = &Shared::ParticlesPool::GetInstance();

    ProjectilesController = std::make_unique<WeaponPart::ProjectilesController>();
    StateController = std::make_unique<InGameStateController>();
    Container = std::make_unique<InGameContainer>();
    WorldEventsController = std::make_unique<MainProject::WorldEventsController>();
    EmojiController = std::make_unique<MainProject::EmojiController>();
    miningObjectsController = std::make_unique<MainProject::MiningObjectsController>();

    UiInGame = Engine::Find::FirstObjectOfType<UiPart::UiInGame>(true);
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
    AlphaOverlappingController = GetInstance<MainProject::AlphaOverlappingController>("AlphaOverlappingController");
    BreakedObjectController = GetInstance<MainProject::BreakedObjectController>("BreakedObjectController");
    ArrowController = GetInstance<MainProject::ArrowController>("ArrowController");
    PauseController = GetInstance<MainProject::PauseController>("PauseController");
    WorldSoundsController = GetInstance<MainProject::WorldSoundsController>("CollisionSoundsController");
    WantedObjectsController = GetInstance<MainProject::WantedObjectsController>("WantedObjectsController");
    SavesController = GetInstance<MainProject::SavesController>("SavesController");
    currencyGenerator = GetInstance<MainProject::CurrencyGenerator>("CurrencyGenerator");

    QuestsController = std::make_unique<MainProject::QuestsController>();
    BaseController = GetInstance<MainProject::BaseController>("BaseController");

    // The main camera is the scene's own: never made here, only given its two components.
    Engine::SceneObject* camera = MainCameraObject();
    ShakeableCamera = Helpers::EngineExtensions::GetOrAddComponent<MainProject::ShakeableCamera>(camera);
    AudioListenerController = Helpers::EngineExtensions::GetOrAddComponent<MainProject::AudioListenerController>(camera);
    SoundAmbientController = MainProject::SoundAmbientController::GetOrCreate();

    itemFlyController = Engine::Find::FirstObjectOfType<MainProject::ItemFlyController>(false);
    inventoryController = std::make_unique<UserInventoryController>();
}

InGameContext::~InGameContext() = default;

void InGameContext::SetInventoryController(std::unique_ptr<UserInventoryController> inventory) {
    inventoryController = std::move(inventory);
}

}  // namespace MainProject
