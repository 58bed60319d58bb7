#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "units/limbs/CrashablePartInfo.h"

namespace MainProject::UnitPart {

/// A body's limb table: which limbs are knocked off. A ragdoll carries this base; living units carry
/// `CrashablePartsControllerUnit`, which knocks limbs off on hits.
class CrashablePartsControllerBase : public Engine::Component {
public:
    /// Every limb may crash again and starts as authored: crashed ones shrunk to nothing, others whole.
    void Reinitialize();
    /// Knocks off the first limb of that type in the table (nothing when there is none); the limbs it
    /// lists as dependent can no longer crash.
    void DeactivatePart(CrashablePartType type);
    const std::vector<CrashablePartInfo>& Infos() const { return infos; }

    template <class V>
    void VisitFields(V& visit) {
        visit("infos", infos);
    }

protected:
    static void SetScale(const CrashablePartInfo& info, float scale);

    std::vector<CrashablePartInfo> infos;
};

}  // namespace MainProject::UnitPart
