#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "units/limbs/CrashablePartsControllerBase.h"

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject::UnitPart {

class IHealth;
struct HealthChangeEvent;

/// The limb table of a living unit: hits that leave it alive now and then knock off a random limb,
/// which shrinks away on the body while a loose copy flies off.
class CrashablePartsControllerUnit : public CrashablePartsControllerBase {
public:
    /// Rolls of one limb crash are out of this many.
    static constexpr int CHANCE_ROLL_RANGE = 100;

    /// The types of the crashed limbs, in table order.
    std::vector<CrashablePartType> GetCrashedParts() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        CrashablePartsControllerBase::VisitFields(visit);
        visit("firstHitsBetweenCrashed", firstHitsBetweenCrashed);
        visit("hitsBetweenCrashed", hitsBetweenCrashed);
        visit("soundConfig", soundConfig);
    }

private:
    void OnHealthChange(const HealthChangeEvent& change);
    void RebuildActiveInfos();
    /// The loose copy of a crashed limb, pushed away from the hit.
    void Detach(const CrashablePartInfo& info, const HealthChangeEvent& change);

    int firstHitsBetweenCrashed = 0;  // hits of a new life that never crash a limb, >= 0
    int hitsBetweenCrashed = 0;       // hits after a crash that never crash a limb, >= 0
    int nextHitBetweenCrashed = 0;    // counts down; a hit rolls once it is below 0
    Engine::Ref<IHealth> health;
    std::vector<size_t> activeInfos;  // indices of limbs that may still crash
    const SoundPart::SoundEventConfig* soundConfig =
        nullptr;  // played on the interface receiver; may be empty
};

}  // namespace MainProject::UnitPart
