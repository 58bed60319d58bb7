/*
 * Covers the view with a loading screen and runs the scene loads behind it. Show stores a callback
 * and plays the show state; FinishShow runs that callback, which starts a routine that loads the
 * scene, writes the percentage, raises the events around the load and hides the screen again. When
 * the screen is already up, a level load skips the show step and starts its routine directly. A
 * restart takes the same path with its own routine, without advertisements or level events.
 */
#include "frame/loading/LoadingController.h"

#include <memory>
#include <string>
#include <utility>

#include "frame/Game.h"
#include "frame/ads/AdsController.h"
#include "frame/ads/InterstitialType.h"
#include "frame/levels/LevelInfo.h"
#include "frame/values/ActionExtensions.h"
#include "platform/anim/Animator.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Methods.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/graphics/Text.h"

namespace Shared::LoadingPart {

TOWNHOLD_COMPONENT(LoadingController);
// These two complete a show or a hide. A load that had to bring up the screen first does not begin
// until FinishShow is called, as its callback runs there.
TOWNHOLD_METHOD(LoadingController, FinishShow);
TOWNHOLD_METHOD(LoadingController, FinishHide);

LoadingController* LoadingController::Generate() {
    const auto* source = Engine::Resources::Load<Engine::Template>(RESOURCES_LOAD_PATH);
    if (source == nullptr) {
        return nullptr;
    }
    LoadingController* controller = Engine::Instantiate(Engine::TemplateRef<LoadingController>{source});
    if (controller != nullptr) {
        // A new screen must not catch input before it is first shown.
        controller->SetRaycastsState(false);
    }
    return controller;
}

void LoadingController::Awake() {
    // Fewer than two means this is the only one. It has to outlive scene changes because the load
    // routines run on it while the scene is being replaced.
    if (Engine::Find::ObjectsOfType<LoadingController>().size() < 2) {
        Engine::SceneManager::KeepAcrossLoads(GetObject());
    } else {
        Engine::Log::Error("Remove UILoadingController from scene! They create automaticaly.");
        Engine::SceneObject::Destroy(GetObject());
    }
}

void LoadingController::LoadScene(const MainProject::LevelInfo* level,
                                  std::optional<LoadingAdsOptions> adsOptions) {
    if (level == nullptr) {
        Engine::Log::Error("LoadingController: no level was given to load");
        return;
    }
    SetPercentText("0%");
    if (isShowed) {
        OnShowedImplementation(level, adsOptions);
    } else {
        // The lambda holds copies, since it runs after LoadScene has returned.
        Show([this, level, adsOptions] { OnShowedImplementation(level, adsOptions); });
    }
}

void LoadingController::Show(std::function<void()> onShown) {
    isShowed = true;
    SetContentActive(true);
    SetRaycastsState(true);
    OnShowed = std::move(onShown);
    PlayState("Show");
}

void LoadingController::Hide(std::function<void()> onHidden) {
    isShowed = false;
    // Input is released as soon as hiding starts, while the content stays active until FinishHide
    // so that the animation can be seen.
    SetRaycastsState(false);
    OnHided = std::move(onHidden);
    PlayState("Hide");
}

void LoadingController::ShowImmediatelly() {
    SetPercentText("0%");
    isShowed = true;
    SetContentActive(true);
    SetRaycastsState(true);
    // Stores no callback: whoever calls this goes on by itself, and a following LoadScene finds
    // the screen up.
    PlayState("ShowedIdle");
}

void LoadingController::FinishShow() {
    if (OnShowed) {
        // A copy: the callback may start a load that stores a new one.
        const std::function<void()> callback = OnShowed;
        callback();
    }
}

void LoadingController::FinishHide() {
    SetContentActive(false);
    SetRaycastsState(false);
    if (OnHided) {
        // Copied for the same reason as in FinishShow: the callback may call Hide, which would
        // replace the function while it runs.
        const std::function<void()> callback = OnHided;
        callback();
    }
}

void LoadingController::SetRaycastsState(bool state) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->BlocksRaycasts = state;
        group->Interactable = state;
    }
}

void LoadingController::RestartScene() {
    // Plays the show state even when the screen is already up, since the reload is started by the
    // callback.
    Show([this] { StartRoutine(RestartSceneRoutine()); });
}

void LoadingController::OnShowedImplementation(const MainProject::LevelInfo* level,
                                               std::optional<LoadingAdsOptions> adsOptions) {
    float delay = 0;
    // Missing options allow an advertisement; options with WithAds false forbid it.
    const bool adsAllowed = !adsOptions || adsOptions->WithAds;
    const std::string placement =
        Shared::AdsController::GetAdString(Shared::InterstitialType::LevelCompleted);
    if (adsAllowed && Engine::TavrelKit::isInterstitialAvailable(placement, false)) {
        if (Game::AdsController != nullptr) {
            Game::AdsController->ShowInterstitial(Shared::InterstitialType::LevelCompleted);
        }
        // Added to LOAD_DELAY in the routine, so a load with an advertisement waits for the sum of
        // both.
        delay = INTERSTITIAL_DELAY;
    }
    StartRoutine(LoadRoutine(level, delay));
}

Engine::Routine LoadingController::LoadRoutine(const MainProject::LevelInfo* level, float delay) {
    co_await Engine::WaitRealSeconds{delay + LOAD_DELAY};
    // Raised before the load is requested, so listeners can still work with the old scene.
    Shared::ActionExtensions::SafeInvoke(OnBeforeSceleLoad, level);
    const std::shared_ptr<const Engine::AsyncLoad> load =
        Engine::SceneManager::LoadSceneAsync(level->SceneName());
    while (!load->IsDone()) {
        SetPercent(load->Progress());
        co_await Engine::WaitFrame{};
    }
    // Written outright, because the loop ends once the load is done and may never have shown the
    // full value.
    SetPercentText("100%");
    // Raised while the screen still covers the view, so listeners can prepare the new scene before
    // the player sees it.
    Shared::ActionExtensions::SafeInvoke(OnSceneLoaded, level);
    co_await Engine::WaitRealSeconds{LOAD_DELAY};
    // The null replaces the callback of an earlier Hide, so FinishHide has nothing to run.
    Hide(nullptr);
    if (Engine::TavrelKit::isInitialized()) {
        Engine::TavrelKit::showBanner();
    }
}

Engine::Routine LoadingController::RestartSceneRoutine() {
    co_await Engine::WaitRealSeconds{RESTART_DELAY};
    // Read after the wait, so the scene reloaded is the one active at this moment.
    const std::string sceneName = Engine::SceneManager::ActiveSceneName();
    const std::shared_ptr<const Engine::AsyncLoad> load = Engine::SceneManager::LoadSceneAsync(sceneName);
    while (!load->IsDone()) {
        SetPercent(load->Progress());
        co_await Engine::WaitFrame{};
    }
    SetPercentText("100%");
    co_await Engine::WaitRealSeconds{RESTART_DELAY};
    Hide(nullptr);
}

void LoadingController::SetPercent(float progress) {
    // Cut to a whole percent, but a progress a rounding error below one (0.9 held as 0.8999999) still counts.
    constexpr float ROUNDING = 1e-4f;
    // 0.8999999 gives 89.99999, which the addition lifts past 90, so "90%" is shown; 0.456 gives
    // 45.6 and is cut to "45%".
    SetPercentText(std::to_string(static_cast<int>(progress * 100.0f + ROUNDING)) + "%");
}

void LoadingController::SetPercentText(const std::string& text) {
    if (Engine::Text* label = percentText.Get()) {
        label->SetText(text);
    }
}

void LoadingController::SetContentActive(bool active) {
    if (Engine::SceneObject* visible = content.Get()) {
        visible->SetActive(active);
    }
}

void LoadingController::PlayState(const char* state) {
    if (Engine::Animator* animator = selfAnimator.Get()) {
        animator->Play(state, -1, 0);
    }
}

}  // namespace Shared::LoadingPart
