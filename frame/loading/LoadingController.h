#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/loading/LoadingAdsOptions.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class Animator;
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace Engine

namespace MainProject {
class LevelInfo;
}

namespace Shared::LoadingPart {

/// The one persistent loading screen. It covers every level load: shows itself, may show an
/// interstitial, loads the level's scene in place of the current one with a percentage, and hides
/// itself. Every wait counts real time, so a paused game still loads.
class LoadingController : public Engine::Component {
public:
    static constexpr const char* RESOURCES_LOAD_PATH = "LoadingUI";
    static constexpr float LOAD_DELAY = 0.1f;          ///< real seconds before and after a scene load
    static constexpr float INTERSTITIAL_DELAY = 1.0f;  ///< extra real seconds after an interstitial
    static constexpr float RESTART_DELAY = 0.3f;       ///< real seconds before and after a restart's load

    Engine::Event<const MainProject::LevelInfo*> OnBeforeSceleLoad;  ///< just before a level's scene loads
    Engine::Event<const MainProject::LevelInfo*> OnSceneLoaded;      ///< a level's scene has loaded

    std::function<void()> OnShowed;  ///< called when the "Show" animation ends; stays set
    std::function<void()> OnHided;   ///< called when the "Hide" animation ends; stays set

    /// Makes the screen from the "LoadingUI" template, touches off; null (with an error line) when the
    /// template is missing or has no loading controller on its root.
    static LoadingController* Generate();

    /// Loads the level's scene behind the screen. No options allow advertisements.
    void LoadScene(const MainProject::LevelInfo* level,
                   std::optional<LoadingAdsOptions> adsOptions = std::nullopt);
    /// Plays "Show"; `onShown` runs when it ends.
    void Show(std::function<void()> onShown);
    /// Plays "Hide"; `onHidden` runs when it ends.
    void Hide(std::function<void()> onHidden);
    /// Shown at once, without the show animation.
    void ShowImmediatelly();
    /// The end of the "Show" clip (an animation event).
    void FinishShow();
    /// The end of the "Hide" clip (an animation event).
    void FinishHide();
    /// Touch blocking and interactivity of the screen together.
    void SetRaycastsState(bool state);
    /// Reloads the active scene behind the screen: no events, no advertisement, no banner.
    void RestartScene();

    /// Shown or being shown.
    bool IsShowed() const { return isShowed; }

    void Awake() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("canvasGroup", canvasGroup);
        visit("selfAnimator", selfAnimator);
        visit("content", content);
        visit("percentText", percentText);
    }

private:
    void OnShowedImplementation(const MainProject::LevelInfo* level,
                                std::optional<LoadingAdsOptions> adsOptions);
    Engine::Routine LoadRoutine(const MainProject::LevelInfo* level, float delay);
    Engine::Routine RestartSceneRoutine();
    void SetPercent(float progress);
    void SetPercentText(const std::string& text);
    void SetContentActive(bool active);
    void PlayState(const char* state);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Animator> selfAnimator;
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<Engine::Text> percentText;
    bool isShowed = false;
};

}  // namespace Shared::LoadingPart
