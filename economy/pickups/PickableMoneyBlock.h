#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace MainProject {

/// A pooled money pickup dropped by a dying unit. For now it only keeps what it was given.
class PickableMoneyBlock : public Engine::Component {
public:
    /// Called right after the block was taken from the pool: the body it shows at, the money it pays
    /// and the game seconds before it shows.
    void Initialize(Engine::Transform* target, int amount, float delay);

    /// Null once the target's object is gone.
    Engine::Transform* Target() const { return target.Get() != nullptr ? &target->GetTransform() : nullptr; }
    int CountToAdd() const { return countToAdd; }
    float DelayToShow() const { return delayToShow; }

    template <class V>
    void VisitFields(V&) {}

private:
    Engine::Ref<Engine::SceneObject> target;
    int countToAdd = 0;     // money units, >= 0
    float delayToShow = 0;  // game seconds
};

}  // namespace MainProject
