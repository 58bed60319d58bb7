#pragma once

#include <vector>

#include "economy/building/ZonePayment.h"
#include "frame/currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace Engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject::UnitPart {
class IHealth;
struct HealthChangeEvent;
}  // namespace MainProject::UnitPart

namespace MainProject {

class BuildableCurrencyBlock;
class FixableObjectBase;
class PlayerCurrencyController;

/// The pooled ground zone a damaged structure shows in front of itself. While the player's unit stands
/// still in it, each tick takes a batch of the structure's currency and heals the structure by the
/// matching share of its maximum health; its one price block shows what the rest of the repair costs.
/// The structure takes it from the pool (`Activate`) and removes it once whole (`Deactivate`).
class FixableZone : public Engine::Component {
public:
    using UnloadingInfo = ZonePayment::UnloadingInfo;

    static constexpr int PRICE_BLOCK_COUNT = 10;       ///< the block's count before the first price
    static constexpr float POOL_RETURN_MARGIN = 0.1f;  ///< seconds after the shrink before the return

    /// Set when a batch completes the repair.
    bool IsCompleted = false;

    /// Binds the zone to a damaged structure and grows it in; visuals land on `currencyTarget` (the
    /// block's own point when null).
    void Activate(FixableObjectBase& structure, const Engine::Transform* currencyTarget);
    /// Unbinds the zone; with `force` it goes back to the pool at once, else it shrinks away first.
    void Deactivate(bool force);

    /// The structure being repaired; null while unbound.
    FixableObjectBase* Structure() const { return fixableZone.Get(); }
    BuildableCurrencyBlock* Block() const { return currencyBlock.Get(); }
    /// The repair's price for the structure's health now: 0 when whole, else at least 1.
    static int RepairPrice(float currentHealth, float maxHealth, int fullHealCurrency);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("currencyBlock", currencyBlock);
        visit("currencyBlocksAnchor", currencyBlocksAnchor);
        visit("punchTransform", punchTransform);
        visit("punchCurve", punchCurve);
        visit("punchTime", punchTime);
        visit("itemPutConfig", itemPutConfig);
        visit("completedSoundConfig", completedSoundConfig);
        visit("unloadingsInfo", unloadingsInfo);
        visit("healthPerItem", healthPerItem);
        visit("unloadingDelay", unloadingDelay);
        visit("hideDelay", hideDelay);
        visit("hideCurve", hideCurve);
    }

private:
    void RefreshPrice(const UnitPart::HealthChangeEvent& change);
    void ShowPrice();
    void Unbind();

    Engine::Ref<BuildableCurrencyBlock> currencyBlock;  // part of the template
    Engine::Ref<Engine::SceneObject> currencyBlocksAnchor;
    ZonePayment payment;  // forgets the unit on disable
    PlayerCurrencyController* playerCurrency = nullptr;
    Engine::Ref<Engine::SceneObject> punchTransform;  // unset: the zone itself
    Engine::AnimationCurve punchCurve;                // scale over the punch's seconds
    float punchTime = 0.3f;                           // seconds
    const SoundPart::SoundEventConfig* itemPutConfig = nullptr;
    const SoundPart::SoundEventConfig* completedSoundConfig = nullptr;
    std::vector<UnloadingInfo> unloadingsInfo;
    Engine::Ref<FixableObjectBase> fixableZone;
    Engine::Ref<UnitPart::IHealth> health;            // the structure's; empty while unbound
    float healthPerItem = 0;                          // kept for authored data; the heal follows the price
    Engine::Ref<Engine::SceneObject> currencyTarget;  // where visuals land; empty: the block's point
    float unloadingDelay = 0.086f;                    // seconds between ticks, > 0
    ZonePunches punches;
    float hideDelay = 0.5f;  // seconds of the grow and shrink tweens
    Engine::Ease hideCurve = Engine::DEFAULT_EASE;
};

}  // namespace MainProject
