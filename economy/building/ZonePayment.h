#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/tween/AnimationCurve.h"

namespace Engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject::UnitPart {
class IUnitMoveController;
}

namespace MainProject {

class BuildableCurrencyBlock;
class PlayerCurrencyController;

/// How a ground zone takes currency from the player's unit standing still inside it: the unit seen
/// through the zone's trigger, the time it has stood still, the tick between two batches and the batch
/// table. The zone decides what a batch buys.
class ZonePayment {
public:
    /// One row of the batch table: after `MinTime` seconds stood still, batches of `Count`.
    struct UnloadingInfo {
        float MinTime = 0.0f;  ///< seconds stood still after which the row applies, >= 0
        int Count = 1;         ///< batch size, >= 1

        template <class V>
        void VisitFields(V& visit) {
            visit("MinTime", MinTime);
            visit("Count", Count);
        }
    };

    /// Squared metres per second above which the unit counts as moving.
    static constexpr float STILL_SPEED_SQR = 0.01f;

    /// The player's unit entering is noted; anything else is passed over.
    void OnTriggerEnter(Engine::Collider& other);
    /// The player's unit leaving pays no more.
    void OnTriggerExit(Engine::Collider& other);
    /// A zone switched off hears no trigger exit: it forgets the unit, the next enter brings it back.
    void ForgetUnit();
    /// The player's unit inside, or null.
    const Engine::SceneObject* Unit() const;
    /// No time stood still, and the first batch due at once.
    void Restart();

    /// One frame of `deltaTime` for a unit inside that has something to pay: true when a batch is due,
    /// and the next one then waits `delay`. A moving unit starts over and pays nothing.
    bool TickDue(float deltaTime, float delay);
    /// The batch for the time stood still: the last row whose `MinTime` is below it, else 1. A batch
    /// always takes something: a row of 0 or less counts as 1, as it would stall the zone or pay the
    /// player.
    int BatchSize(const std::vector<UnloadingInfo>& table) const;

    /// Takes `paid` of the block's currency from the player and shows it: the block's label, the put
    /// sound and one visual flying from `from` to `landing` (the block's own point when null).
    static void Take(PlayerCurrencyController& player, BuildableCurrencyBlock& block, int paid,
                     const SoundPart::SoundEventConfig* putSound, Engine::Vector3 from,
                     const Engine::SceneObject* landing);
    /// Plays on the game's interface sound receiver; nothing for a null sound.
    static void PlayUiSound(const SoundPart::SoundEventConfig* sound);

private:
    Engine::Ref<Engine::SceneObject> unitTransform;
    Engine::Ref<UnitPart::IUnitMoveController> unitMoveController;  // cleared on exit
    float unloadingTime = 0.0f;                                     // seconds stood still
    float nextUnloadingTime = 0.0f;                                 // seconds to the next batch
};

/// The punches a zone's look plays, one per batch, at most `MAX_PUNCHES` queued.
class ZonePunches {
public:
    static constexpr int MAX_PUNCHES = 2;

    /// Queues one punch unless the queue is full.
    void Queue() {
        if (count < MAX_PUNCHES) {
            ++count;
        }
    }
    /// Plays the queued punches one after the other over `look` (nothing is scaled when null), each
    /// `duration` seconds along `curve`.
    void Update(float deltaTime, Engine::Transform* look, const Engine::AnimationCurve& curve,
                float duration);
    int Count() const { return count; }

private:
    int count = 0;
    float time = 0.0f;  // seconds into the current punch
};

}  // namespace MainProject
