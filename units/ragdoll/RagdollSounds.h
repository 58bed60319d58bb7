#pragma once

#include "levelscript/sounds/KnockingSoundBody.h"

namespace MainProject::UnitPart {

/// On a ragdoll bone: knocks against the world audibly as the level's unit type, at most once per lock
/// time, and never against its own ragdoll.
class RagdollSounds : public KnockingSoundBody {
public:
    void Start() override;

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject::UnitPart
