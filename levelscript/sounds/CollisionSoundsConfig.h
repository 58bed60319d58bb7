#pragma once

#include <vector>

#include "levelscript/sounds/CollisionImpactType.h"
#include "levelscript/sounds/SoundBodyTypePair.h"
#include "platform/data/Reflected.h"
#include "platform/tween/AnimationCurve.h"

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {

/// The sounds of two body types meeting, by how hard they hit.
struct CollisionPairSoundData {
    SoundBodyTypePair BodyTypePair;
    const SoundPart::SoundEventConfig* SoundEventLight = nullptr;
    const SoundPart::SoundEventConfig* SoundEventNormal = nullptr;
    const SoundPart::SoundEventConfig* SoundEventHard = nullptr;

    bool IsValid() const {
        return BodyTypePair.IsValid() &&
               (SoundEventLight != nullptr || SoundEventNormal != nullptr || SoundEventHard != nullptr);
    }
    const SoundPart::SoundEventConfig* GetSoundEvent(CollisionImpactType impact) const {
        return impact == CollisionImpactType::Hard    ? SoundEventHard
               : impact == CollisionImpactType::Light ? SoundEventLight
                                                      : SoundEventNormal;
    }

    template <class V>
    void VisitFields(V& visit) {
        visit("BodyTypePair", BodyTypePair);
        visit("SoundEventLight", SoundEventLight);
        visit("SoundEventNormal", SoundEventNormal);
        visit("SoundEventHard", SoundEventHard);
    }
};

/// The sounds of one body type hitting anything the pair table does not know.
struct CollisionSoloSoundData {
    const SoundBodyTypeConfig* BodyType = nullptr;
    const SoundPart::SoundEventConfig* SoundEventLight = nullptr;
    const SoundPart::SoundEventConfig* SoundEventNormal = nullptr;
    const SoundPart::SoundEventConfig* SoundEventHard = nullptr;

    bool IsValid() const {
        return BodyType != nullptr &&
               (SoundEventLight != nullptr || SoundEventNormal != nullptr || SoundEventHard != nullptr);
    }
    const SoundPart::SoundEventConfig* GetSoundEvent(CollisionImpactType impact) const {
        return impact == CollisionImpactType::Hard    ? SoundEventHard
               : impact == CollisionImpactType::Light ? SoundEventLight
                                                      : SoundEventNormal;
    }

    template <class V>
    void VisitFields(V& visit) {
        visit("BodyType", BodyType);
        visit("SoundEventLight", SoundEventLight);
        visit("SoundEventNormal", SoundEventNormal);
        visit("SoundEventHard", SoundEventHard);
    }
};

/// The collision sound tables, the default body types and how sounds fade with distance.
class CollisionSoundsConfig : public Engine::Asset {
public:
    const SoundBodyTypeConfig* DefaultUnitType = nullptr;
    const SoundBodyTypeConfig* DefaultObjectType = nullptr;
    const SoundBodyTypeConfig* DefaultCarType = nullptr;
    const SoundBodyTypeConfig* DefaultUnknownType = nullptr;
    float MaxDistance = 60;  ///< world units from the listener beyond which nothing plays, >= 0
    /// Volume scale by distance to the listener (world units); full to 20, silent from 70.
    Engine::AnimationCurve VolumeScaleCurve = Engine::AnimationCurve::Linear(20, 1, 70, 0);
    std::vector<CollisionPairSoundData> CollisionPairSoundDatas;  ///< the first entry of a pair wins
    std::vector<CollisionSoloSoundData> CollisionSoloSoundDatas;  ///< the first entry of a type wins

    template <class V>
    void VisitFields(V& visit) {
        visit("DefaultUnitType", DefaultUnitType);
        visit("DefaultObjectType", DefaultObjectType);
        visit("DefaultCarType", DefaultCarType);
        visit("DefaultUnknownType", DefaultUnknownType);
        visit("MaxDistance", MaxDistance);
        visit("VolumeScaleCurve", VolumeScaleCurve);
        visit("CollisionPairSoundDatas", CollisionPairSoundDatas);
        visit("CollisionSoloSoundDatas", CollisionSoloSoundDatas);
    }
};

}  // namespace MainProject
