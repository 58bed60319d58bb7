/*
 * Defines the game-wide services and fixes the order in which they are made and dropped. `Init`, a
 * launch hook, clears what is there, loads the settings, builds the services and registers the
 * level section of the run report. `Reset` drops the services again and also clears the sound
 * pointers, which `Init` does not touch. Between the two states the pointers may be null, so the
 * functions here check them before use.
 */
#include "frame/Game.h"

#include "frame/GameConfig.h"
#include "frame/ads/AdsController.h"
#include "frame/ads/AnalyticsController.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/levels/LevelInfo.h"
#include "frame/levels/LevelsController.h"
#include "frame/levels/ProgressController.h"
#include "frame/loading/LoadingController.h"
#include "platform/core/Facilities.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/runner/RunReport.h"

namespace {

constexpr int TARGET_FRAME_RATE = 60;
constexpr const char* GAME_CONFIG_RESOURCE = "GameConfig";

// Empty because the services are made by the launch hook `Init`; the facility contributes only its
// reset.
void Install() {}

// What a run report says of the levels: the one being played and how many have been completed.
Engine::Json LevelSection() {
    Engine::Json section = Engine::Json::object();
    // After a reset both controllers are null; the section then has an empty `current` and a
    // `completed` of 0.
    const MainProject::LevelInfo* current =
        Game::LevelsController != nullptr ? Game::LevelsController->Current() : nullptr;
    section["current"] = current != nullptr ? Engine::Json(current->Name()) : Engine::Json();
    section["completed"] =
        Game::ProgressController != nullptr ? Game::ProgressController->CurrentLevelIndex() : 0;
    return section;
}

// Subscribers go before what they subscribe to.
void DropServices() {
    // The order is the exact reverse of creation in `Init`, so a service added there belongs at
    // the mirrored place here.
    Game::AdsController.reset();
    if (Game::TeamControllerLaunch.Drop != nullptr) {
        Game::TeamControllerLaunch.Drop();
    }
    Game::AnalyticsController.reset();
    Game::LevelsController.reset();
    // Only the pointer is cleared: unlike its neighbours, the loading controller is not owned
    // here.
    Game::LoadingController = nullptr;
    Game::CurrencyController.reset();
    Game::ProgressController.reset();
    Game::GameConfig = nullptr;
}

}  // namespace

TOWNHOLD_LAUNCH_HOOK(Game::Init);
TOWNHOLD_FACILITY(Game, &Install, &Game::Reset);

const ::GameConfig* Game::GameConfig = nullptr;
// `Game::TeamController` is defined with its hooks in game/GameTeamController.cpp.
Game::TeamControllerHooks Game::TeamControllerLaunch;
// The header only forward-declares the service types; their full definitions are included here
// because a `unique_ptr` needs them to delete what it holds.
std::unique_ptr<MainProject::ProgressController> Game::ProgressController;
std::unique_ptr<MainProject::PlayerCurrencyController> Game::CurrencyController;
std::unique_ptr<Shared::AdsController> Game::AdsController;
Shared::LoadingPart::LoadingController* Game::LoadingController = nullptr;
std::unique_ptr<MainProject::LevelsController> Game::LevelsController;
std::unique_ptr<Shared::AnalyticsController> Game::AnalyticsController;
const GameLayer Game::Layer_Ragdoll("Ragdoll");
const SoundPart::SoundGlobalConfig* Game::SoundGlobalConfig = nullptr;
SoundPart::SoundEventReceiver* Game::GlobalSoundEventReceiver = nullptr;
SoundPart::SoundEventReceiver* Game::UiSoundEventReceiver = nullptr;
SoundPart::AudioController* Game::AudioController = nullptr;
SoundPart::MusicController* Game::MusicController = nullptr;

GameLayer::operator int() const {
    // A missing layer is remembered too: -1 fills the optional, so the name is not looked up again
    // until `Forget`.
    if (!index) {
        index = Engine::LayerMask::NameToLayer(name);
    }
    return *index;
}

void Game::Init() {
    // Without this, a repeated `Init` would construct each new service while the old one still
    // existed.
    DropServices();
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    // Loaded ahead of the services, since the team hook below builds its controller from a setting
    // in it.
    GameConfig = Engine::Resources::Load<::GameConfig>(GAME_CONFIG_RESOURCE);
    ProgressController = std::make_unique<MainProject::ProgressController>();
    CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
    LoadingController = Shared::LoadingPart::LoadingController::Generate();
    LevelsController = std::make_unique<MainProject::LevelsController>();
    AnalyticsController = std::make_unique<Shared::AnalyticsController>();
    if (TeamControllerLaunch.Create != nullptr) {
        TeamControllerLaunch.Create();
    }
    AdsController = std::make_unique<Shared::AdsController>();
    Engine::RunReport::SetSection("level", &LevelSection);
}

void Game::OnTavrelKitInitialized() {
    if (ProgressController != nullptr) {
        ProgressController->OnTavrelKitInitialized();
    }
    if (LevelsController != nullptr) {
        LevelsController->OnTavrelKitInitialized();
    }
    if (TeamControllerLaunch.OnTavrelKitInitialized != nullptr) {
        TeamControllerLaunch.OnTavrelKitInitialized();
    }
}

void Game::Reset() {
    // `TeamControllerLaunch` keeps its hooks through a reset, so a later `Init` can create the
    // team controller again.
    DropServices();
    Layer_Ragdoll.Forget();
    SoundGlobalConfig = nullptr;
    GlobalSoundEventReceiver = nullptr;
    UiSoundEventReceiver = nullptr;
    AudioController = nullptr;
    MusicController = nullptr;
}
