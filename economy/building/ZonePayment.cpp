/*
 * Times and carries out payments from a player's unit that stands still in a zone. The trigger
 * handlers record the unit, TickDue turns frame time into due batches, and BatchSize reads the
 * still time TickDue has gathered to size them. Take then moves the currency and shows it.
 * ZonePunches separately plays a short queue of scale animations.
 */
#include "economy/building/ZonePayment.h"

#include <algorithm>

#include "economy/building/BuildableCurrencyBlock.h"
#include "frame/Game.h"
#include "frame/currency/MoneyChangeReason.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/UnitStatsPlayer.h"

namespace MainProject {

void ZonePayment::OnTriggerEnter(Engine::Collider& other) {
    Engine::SceneObject& entered = other.GetObject();
    if (entered.GetComponent<UnitPart::UnitStatsPlayer>() == nullptr) {
        return;
    }
    unitTransform = &entered;
    unitMoveController = entered.GetComponent<UnitPart::IUnitMoveController>();
}

void ZonePayment::OnTriggerExit(Engine::Collider& other) {
    if (other.GetObject().GetComponent<UnitPart::UnitStatsPlayer>() != nullptr) {
        unitMoveController = nullptr;
    }
}

void ZonePayment::ForgetUnit() {
    unitMoveController = nullptr;
    unitTransform = nullptr;
}

const Engine::SceneObject* ZonePayment::Unit() const {
    // Leaving the zone clears the mover but not the object, so the mover decides whether a unit
    // counts as inside.
    return unitMoveController.Get() != nullptr ? unitTransform.Get() : nullptr;
}

void ZonePayment::Restart() {
    unloadingTime = 0.0f;
    nextUnloadingTime = 0.0f;
}

bool ZonePayment::TickDue(float deltaTime, float delay) {
    const UnitPart::IUnitMoveController* mover = unitMoveController.Get();
    // Both sides are squared, which saves a root: the limit of 0.01 means 0.1 metres per second.
    if (mover == nullptr || mover->Velocity().SqrMagnitude() > STILL_SPEED_SQR) {
        Restart();
        return false;
    }
    unloadingTime += deltaTime;
    nextUnloadingTime -= deltaTime;
    if (nextUnloadingTime > 0.0f) {
        return false;
    }
    // The wait is set afresh, not added to, so a long frame yields one batch and its overshoot is
    // dropped. With a delay of 0.25 and frames of 0.1, the wait runs 0.15, 0.05, -0.05, and the
    // third frame after a batch is due again.
    nextUnloadingTime = delay;
    return true;
}

int ZonePayment::BatchSize(const std::vector<UnloadingInfo>& table) const {
    // Searching from the back finds the longest wait reached, provided rows are sorted by rising
    // MinTime. With rows (0, 1) and (2, 5), 2.1 seconds gives 5, while exactly 2 still gives 1
    // because the comparison is strict.
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (row->MinTime < unloadingTime) {
            return std::max(row->Count, 1);
        }
    }
    return 1;
}

void ZonePayment::Take(PlayerCurrencyController& player, BuildableCurrencyBlock& block, int paid,
                       const SoundPart::SoundEventConfig* putSound, Engine::Vector3 from,
                       const Engine::SceneObject* landing) {
    player.AddCurrency(block.Currency(), -paid, MoneyChangeReason::NoN);
    block.UpdateVisual();
    PlayUiSound(putSound);
    block.ShowFlyingMoney(from, landing != nullptr ? &landing->GetTransform() : nullptr);
}

void ZonePayment::PlayUiSound(const SoundPart::SoundEventConfig* sound) {
    if (sound != nullptr && Game::UiSoundEventReceiver != nullptr) {
        Game::UiSoundEventReceiver->Play(sound);
    }
}

void ZonePunches::Update(float deltaTime, Engine::Transform* look, const Engine::AnimationCurve& curve,
                         float duration) {
    if (count <= 0) {
        return;
    }
    time += deltaTime;
    // The clock runs even without a look, so queued punches still drain. The scale is replaced,
    // not multiplied, and stays at the last curve value read, so a curve ending at 1 leaves unit
    // scale.
    if (look != nullptr) {
        look->SetLocalScale(Engine::Vector3::One() * curve.Evaluate(time));
    }
    if (time >= duration) {
        time = 0.0f;
        --count;
    }
}

}  // namespace MainProject
