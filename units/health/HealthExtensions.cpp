/*
 * Builds damage, heal and set requests and passes them through one helper to the target's
 * `DoChange`. The caller gets back the request after the target has rewritten it, so the returned
 * value can differ from the amount asked for.
 */
#include "units/health/HealthExtensions.h"

#include "units/health/IHealth.h"

namespace MainProject::UnitPart {
namespace {

// `request` is a local copy that `DoChange` edits by reference. A protected `UnitHealth` at 20 of
// 100 hit for 60 returns a value of 0.
HealthChangeRequest Send(IHealth* target, HealthChangeRequest request) {
    if (target != nullptr) {
        target->DoChange(request);
    }
    return request;
}

}  // namespace

HealthChangeRequest HealthExtensions::DoDamage(IHealth* target, float damage,
                                               const InGameObjectIdProxy& origin,
                                               std::optional<ForceContext> force,
                                               Engine::Vector3 changePoint) {
    return Send(target, HealthChangeRequest{HealthChangeEventType::Damage, damage, origin,
                                            force.value_or(ForceContext()), changePoint});
}

HealthChangeRequest HealthExtensions::DoHeal(IHealth* target, float value,
                                             const InGameObjectIdProxy& origin) {
    return Send(target, HealthChangeRequest{HealthChangeEventType::Heal, value, origin, ForceContext(),
                                            Engine::Vector3()});
}

HealthChangeRequest HealthExtensions::DoResurrect(IHealth* target, const InGameObjectIdProxy& origin) {
    // The maximum is read from the target before `Send` could check it, so null is handled here.
    if (target == nullptr) {
        return HealthChangeRequest{HealthChangeEventType::Set, 0, origin, ForceContext(), Engine::Vector3()};
    }
    return Send(target, HealthChangeRequest{HealthChangeEventType::Set, target->MaxHealth(), origin,
                                            ForceContext(), Engine::Vector3()});
}

}  // namespace MainProject::UnitPart
