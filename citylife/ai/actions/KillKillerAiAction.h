#pragma once

#include <vector>

#include "citylife/ai/AiActionUnitBase.h"
#include "frame/ids/InGameObjectIdProxy.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/movement/SpeedState.h"

namespace MainProject::UnitPart {
class EmotionConfig;
}
namespace MainProject::UnitPart {
class IUnitMoveController;
}
namespace MainProject::WeaponPart {
class IWeaponController;
}

namespace MainProject {

class ObjectTag;

/// Revenge: going after the nearest killer the unit remembers (to its car when it drives) and
/// handing it to the weapon owner within reach, with whatever weapon the unit holds.
class KillKillerAiActionConfig : public AiActionUnitBaseConfig {
public:
    float SqrDistanceToAttack = 4.0f;           ///< squared world units
    float MoveDelay = 0.55f;                    ///< game seconds per leg
    std::vector<const ObjectTag*> ExcludeTags;  ///< killers holding any of these are left alone
    const UnitPart::EmotionConfig* KillEmotion = nullptr;

    std::unique_ptr<AiAction> CreateInstance(ISceneObject& target) const override;

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("SqrDistanceToAttack", SqrDistanceToAttack);
        visit("MoveDelay", MoveDelay);
        visit("ExcludeTags", ExcludeTags);
        visit("KillEmotion", KillEmotion);
    }
};

/// A unit without a weapon owner still chases the killer but can hand it to nobody.
class KillKillerAiAction : public AiActionUnitBase<KillKillerAiActionConfig> {
public:
    KillKillerAiAction(ISceneObject& target, const KillKillerAiActionConfig& config);
    ~KillKillerAiAction() override;

    bool CanBeInterrupted() const override { return true; }
    void Dispose() override { Exit(); }
    /// The killer chased, or a null handle.
    const UnitPart::UnitIdProxy& Killer() const { return killer; }

protected:
    StepSequence Implementation() override;
    StepSequence InterruptImplementation() override;
    void ResetImplementation() override { Exit(); }

private:
    /// The nearest remembered killer not excluded by tag, as a unit; null without one.
    UnitPart::IUnit* NearestKiller() const;
    void ClearKiller();
    void Exit();
    void OnKillerDead(const UnitPart::UnitIdProxy& unit, const InGameObjectIdProxy& by);
    void OnKillerAvailability(const UnitPart::UnitIdProxy& unit, bool available);

    Engine::Ref<WeaponPart::IWeaponController> weaponController;  // weak: the unit may go first
    // Weak too: a closing level may destroy the unit before the brain that disposes this action.
    Engine::Ref<UnitPart::IUnitMoveController> mover;
    void SetSpeed(UnitPart::SpeedState state) const;
    Engine::Vector3 direction;
    UnitPart::UnitIdProxy killer;
};

}  // namespace MainProject
