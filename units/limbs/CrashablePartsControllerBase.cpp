/*
 * Keeps the flags of each limb in step with the scale of its object: 0 for a crashed limb, 1 for a
 * whole one. Reinitialize sets the table up for a new life, and DeactivatePart then changes one
 * limb at a time.
 */
#include "units/limbs/CrashablePartsControllerBase.h"

#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::UnitPart {

TOWNHOLD_COMPONENT(CrashablePartsControllerBase);

void CrashablePartsControllerBase::SetScale(const CrashablePartInfo& info, float scale) {
    if (Engine::SceneObject* target = info.Target.Get()) {
        target->GetTransform().SetLocalScale(Engine::Vector3::One() * scale);
    }
}

void CrashablePartsControllerBase::Reinitialize() {
    for (CrashablePartInfo& info : infos) {
        info.Active = true;
        info.Crashed = info.CrashedByDefault;
        SetScale(info, info.Crashed ? 0.0f : 1.0f);
    }
}

void CrashablePartsControllerBase::DeactivatePart(CrashablePartType type) {
    for (CrashablePartInfo& info : infos) {
        if (info.PartType != type) {
            continue;
        }
        info.Crashed = true;
        SetScale(info, 0.0f);
        // Dependent limbs lose only Active; their own Crashed flag and scale stay. Indices outside
        // the table are skipped, such as -1, or 7 in a table of seven.
        for (int index : info.DependendPartsIds) {
            if (index >= 0 && index < static_cast<int>(infos.size())) {
                infos[static_cast<size_t>(index)].Active = false;
            }
        }
        return;
    }
}

}  // namespace MainProject::UnitPart
