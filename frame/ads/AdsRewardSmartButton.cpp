/*
 * Keeps the icon and progress image of a rewarded-video button in line with whether a video is
 * available, and opens the no-advertisement window for a click that finds none. Enabling checks at
 * once and starts polling only when there is no video; polling ends at the first check that finds
 * one. A click with a video ready does nothing here.
 */
#include "frame/ads/AdsRewardSmartButton.h"

#include <algorithm>

#include "frame/Game.h"
#include "frame/ads/AdsController.h"
#include "frame/ads/NoAdsWindow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace Shared {

TOWNHOLD_COMPONENT(AdsRewardSmartButton);

void AdsRewardSmartButton::Awake() {
    button = GetComponent<Engine::Button>();
}

void AdsRewardSmartButton::Start() {
    if (Engine::Button* clicked = button.Get()) {
        clicked->OnClick.AddListener(this, &AdsRewardSmartButton::OnClickButton);
    }
}

void AdsRewardSmartButton::OnEnable() {
    // `Check` also sets the images, so the look is right from the moment of enabling.
    if (!Check()) {
        StartRoutine(CheckRoutine());
    }
    if (trackRewardedOffer) {
        Engine::TavrelKit::trackRewardedOffer(AdsController::GetAdString(rewardedType), "");
    }
}

void AdsRewardSmartButton::OnClickButton() {
    if (Engine::TavrelKit::isRewardedAvailable(AdsController::GetAdString(rewardedType))) {
        return;
    }
    const float lastShow = Game::AdsController != nullptr ? Game::AdsController->LastShowTime : 0;
    // Just after an advertisement the window is held back. Before the first one the last show time
    // is 0, so the same wait runs from launch.
    if (Engine::Time::RealTime() - lastShow > NO_ADS_AFTER_SHOW) {
        NoAdsWindow::Show();
    }
}

bool AdsRewardSmartButton::Check() {
    const bool available = Engine::TavrelKit::isRewardedAvailable(AdsController::GetAdString(rewardedType));
    Engine::Image* icon = adsIcon.Get();
    if (icon == nullptr) {
        return available;
    }
    if (available) {
        icon->SetEnabled(true);
        if (Engine::Image* progress = adsProgress.Get()) {
            progress->GetObject().SetActive(false);
        }
        return available;
    }
    // Only the image component is disabled, not its object: the progress image is created as a
    // child of the icon and would vanish with it.
    icon->SetEnabled(false);
    // The progress image is made the first time it is needed and afterwards only switched on and
    // off.
    if (adsProgress.IsUnset() && adsProgressTemplate) {
        Engine::InstantiateParams under;
        under.parent = &icon->GetTransform();
        under.worldSpace = false;
        Engine::Image* progress = Engine::Instantiate(adsProgressTemplate, under);
        if (progress != nullptr) {
            const Engine::RectTransform* iconRect = icon->GetRectTransform();
            Engine::RectTransform* progressRect = progress->GetRectTransform();
            if (iconRect != nullptr && progressRect != nullptr) {
                const Engine::Rect area = iconRect->Rect();
                // The shorter side makes a square that fits the icon: a 120 by 80 icon gets an 80
                // by 80 progress image.
                const float side = std::min(area.width, area.height);
                progressRect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, side);
                progressRect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, side);
            }
        }
        adsProgress = progress;
    }
    if (Engine::Image* progress = adsProgress.Get()) {
        progress->GetObject().SetActive(true);
    }
    return available;
}

Engine::Routine AdsRewardSmartButton::CheckRoutine() {
    // The wait comes first because `OnEnable` has just checked.
    do {
        co_await Engine::WaitRealSeconds{CHECK_INTERVAL};
    } while (!Check());
}

}  // namespace Shared
