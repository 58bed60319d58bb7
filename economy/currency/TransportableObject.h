#pragma once

#include <any>
#include <optional>

#include "economy/currency/AnimationCurveMovement.h"
#include "economy/currency/ObjectState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace MainProject {

class AnimationCurveConfig;

/// The pooled carrier of a flying currency visual: it hangs the visual under its anchor, flies to a
/// point and goes back to the pool with the visual when told.
class TransportableObject : public Engine::Component {
public:
    using OnFinishMove = AnimationCurveMovement::OnSetTargetPosition;

    Engine::Event<ObjectState> OnChangeState;  ///< raised with the new state when it changes

    /// Hangs a pooled instance of `visualTemplate` under the anchor (the previous visual goes back
    /// to the pool) and flies to the pose; no curve: `flyingCurve`.
    void Take(const Engine::Template* visualTemplate, Engine::Vector3 position, Engine::Quaternion rotation,
              OnFinishMove onFinishMove, std::any argument = {}, const AnimationCurveConfig* curve = nullptr);
    /// The same with an existing visual object; no curve: `movingCurve`.
    void Move(Engine::SceneObject* newVisual, Engine::Vector3 position, Engine::Quaternion rotation,
              OnFinishMove onFinishMove, std::any argument = {}, const AnimationCurveConfig* curve = nullptr);

    /// Back to the pool: at once (`delay` <= 0), after `delay` game seconds, or, `withScale`, after
    /// shrinking the anchor to zero over `delay` seconds.
    virtual void Destroy(float delay, bool withScale);
    /// Gives the visual back, detaches, restores the woken scales, kills their tweens and stops
    /// every routine of the carrier.
    virtual void Reset();
    /// Remembers the two scales and finds or adds the mover.
    void Awake() override;
    /// Runs when the engine destroys the carrier and before each return to the pool.
    virtual void OnDestroyed() {}
    void OnDestroy() override;

    bool IsMove() const;
    /// Stores and raises the state when it differs.
    void ChangeState(ObjectState state);
    ObjectState CurrentState() const { return currentState; }

    /// Scales the anchor from `startScale` (none: its woken scale) to its current scale × `factor`
    /// over `time` game seconds, staying out of the pool.
    void ScaleVisual(float factor, float time, std::optional<Engine::Vector3> startScale = std::nullopt);
    /// Spins the carrier by `totalSpin` Euler degrees over `duration` game seconds.
    void SpinObject(Engine::Vector3 totalSpin, float duration);

    /// The carried visual, or null.
    Engine::SceneObject* VisualObject() const { return visualObject.Get(); }
    /// The anchor the visual hangs under (the carrier itself when the template names none).
    Engine::Transform& VisualAnchor() const;
    AnimationCurveMovement* Movable() const { return movable.Get(); }

    template <class V>
    void VisitFields(V& visit) {
        visit("flyingCurve", flyingCurve);
        visit("movingCurve", movingCurve);
        visit("visual", visual);
    }

private:
    Engine::Routine ScaleRoutine(Engine::Vector3 start, Engine::Vector3 target, float time, bool destroy);
    Engine::Routine DestroyAfter(float delay);
    Engine::Routine SpinRoutine(Engine::Vector3 totalSpin, float duration);
    void StartFlight(Engine::Vector3 position, Engine::Quaternion rotation, const AnimationCurveConfig* curve,
                     OnFinishMove onFinishMove, std::any argument);
    void ReleaseVisual();
    void ReturnToPool();

    const AnimationCurveConfig* flyingCurve = nullptr;
    const AnimationCurveConfig* movingCurve = nullptr;
    Engine::Ref<Engine::SceneObject> visual;  // the anchor; empty: the carrier itself
    Engine::Ref<AnimationCurveMovement> movable;
    Engine::Vector3 defaultScaleVisual{1, 1, 1};
    Engine::Vector3 defaultScale{1, 1, 1};
    ObjectState currentState = ObjectState::None;
    Engine::Ref<Engine::SceneObject> visualObject;
};

}  // namespace MainProject
