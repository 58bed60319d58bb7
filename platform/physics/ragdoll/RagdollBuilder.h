#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/physics/ragdoll/RagdollDescription.h"

namespace Engine {

/// Turns its object's hierarchy into a ragdoll when it wakes: `Description` adds the bone bodies,
/// shapes and joints. It wakes before the other components of the same activation, so they find the
/// bodies in their own wake. Built once per life; the pool keeps the built ragdoll.
class RagdollBuilder : public Component {
public:
    /// Ahead of every ordinary component, behind only the level context.
    static constexpr int WAKE_PRIORITY = std::numeric_limits<int>::min() / 2;

    const RagdollDescription* Description = nullptr;  ///< e.g. "units/ragdolls/Humanoid"; none: nothing built

    template <class V>
    void VisitFields(V& visit) {
        visit("Description", Description);
    }

    int WakePriority() const override { return WAKE_PRIORITY; }
    void Awake() override;

    bool IsBuilt() const { return built; }
    const RagdollParts& Parts() const { return parts; }

private:
    RagdollParts parts;
    bool built = false;
};

}  // namespace Engine
