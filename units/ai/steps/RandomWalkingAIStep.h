#pragma once

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace MainProject::UnitPart {
class IUnitInputProvider;
class IUnitMoveController;
}  // namespace MainProject::UnitPart

namespace MainProject::SimpleAI {

class RandomWalkingAIStepConfig : public SimpleAIStepConfigBase {
public:
    Engine::Vector2 StayOnPlaceTime{1.2f, 2.3f};  ///< seconds, (least, most) of a standing phase
    Engine::Vector2 WalkingTime{2.2f, 4.3f};      ///< seconds, (least, most) of a walking phase

    std::unique_ptr<SimpleAIStepBase> GenerateStepImplementation() const override;

    template <class V>
    void VisitFields(V& visit) {
        SimpleAIStepConfigBase::VisitFields(visit);
        visit("StayOnPlaceTime", StayOnPlaceTime);
        visit("WalkingTime", WalkingTime);
    }
};

/// Alternates walking straight in one of 360 whole-degree directions with standing still. Phase ends
/// are seen at think ticks only; the phase is kept across exits.
class RandomWalkingAIStep : public SimpleAIStepBase {
public:
    enum class MovementState { Idle = 0, Moving = 1 };

    void Initialize(const SimpleAIStepConfigBase& config) override;
    bool AbleEnter() override { return true; }
    bool AbleExit() override { return true; }
    void Enter(SimpleAIStepBase* previousStep) override;
    void Exit() override;
    void Update() override;
    const char* KindName() const override { return "RandomWalkingAIStep"; }

    MovementState LastState() const { return lastState; }
    /// Game time at which the current phase ends.
    float LastStateTime() const { return lastStateTime; }
    Engine::Vector3 MoveDirection() const { return moveDirection; }

private:
    void StartWalk();

    const RandomWalkingAIStepConfig* StateConfig = nullptr;
    UnitPart::IUnitInputProvider* inputProvider = nullptr;
    UnitPart::IUnitMoveController* MoveController = nullptr;
    MovementState lastState = MovementState::Idle;
    float lastStateTime = 0;
    Engine::Vector3 moveDirection;
};

}  // namespace MainProject::SimpleAI
