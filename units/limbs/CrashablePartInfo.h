#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/Template.h"
#include "units/limbs/CrashablePartType.h"

namespace MainProject::UnitPart {

class DetachedPart;

/// One limb of a body's limb table.
struct CrashablePartInfo {
    bool Crashed = false;  ///< knocked off in this life (its target shrunk to nothing)
    bool Active = false;   ///< may still be knocked off; false once a limb it hangs from went
    CrashablePartType PartType = CrashablePartType::Head;  ///< which limb it is
    bool CrashedByDefault = false;                         ///< starts every life knocked off
    float ChanceToCrash = 30;                              ///< percent per rolled hit, [0, 100]
    Engine::Ref<Engine::SceneObject> Target;               ///< the limb's object, scaled to zero when crashed
    std::vector<int> DependendPartsIds;             ///< indices in the table of limbs that go with this one
    Engine::TemplateRef<DetachedPart> Detachable;   ///< the loose limb that flies off; may be empty
    const Engine::Template* HitParticle = nullptr;  ///< effect at the limb when it goes; may be empty

    template <class V>
    void VisitFields(V& visit) {
        visit("PartType", PartType);
        visit("CrashedByDefault", CrashedByDefault);
        visit("ChanceToCrash", ChanceToCrash);
        visit("Target", Target);
        visit("DependendPartsIds", DependendPartsIds);
        visit("Detachable", Detachable);
        visit("HitParticle", HitParticle);
    }
};

}  // namespace MainProject::UnitPart
