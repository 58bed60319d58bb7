#pragma once

#include "frame/ads/RewardedType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/Template.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Shared {

/// A button that offers a rewarded video: its icon shows while a video is available, a progress image
/// while none is, and a tap without a video tells the player so.
class AdsRewardSmartButton : public Engine::Component {
public:
    static constexpr float CHECK_INTERVAL = 0.5f;     ///< real seconds between availability checks
    static constexpr float NO_ADS_AFTER_SHOW = 0.1f;  ///< real seconds after a show before a tap complains

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    /// What a tap does beyond the listeners set on the button.
    void OnClickButton();

    template <class V>
    void VisitFields(V& visit) {
        visit("rewardedType", rewardedType);
        visit("adsIcon", adsIcon);
        visit("adsProgressTemplate", adsProgressTemplate);
        visit("trackRewardedOffer", trackRewardedOffer);
    }

private:
    /// Shows the icon or the progress image; whether a video is available.
    bool Check();
    Engine::Routine CheckRoutine();

    RewardedType rewardedType = RewardedType::Default;
    Engine::Ref<Engine::Image> adsIcon;                      // shown while a video is available; may be empty
    Engine::TemplateRef<Engine::Image> adsProgressTemplate;  // shown in the icon's place while none is
    bool trackRewardedOffer = true;                          // report the offer to the publisher when shown
    Engine::Ref<Engine::Image> adsProgress;  // made from the template the first time it is needed
    Engine::Ref<Engine::Button> button;
};

}  // namespace Shared
