#pragma once

#include <optional>

#include "citylife/ai/AiActionUnitBase.h"
#include "citylife/ai/actions/FlightDestination.h"
#include "citylife/ai/movement/MoveExtensions.h"
#include "frame/ids/ISceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// The asset of a flight from a threat in short legs, for at least `MinTimeToExit`, until the threat is
/// farther than `MinDistanceToExit`.
class FlightAiActionConfig : public AiActionUnitBaseConfig {
public:
    float EscapeRange = 10.0f;        ///< world units ahead of the unit, away from the threat
    float SampleDistance = 2.0f;      ///< world units around that point where the mesh is looked for
    float MinDistanceToExit = 10.0f;  ///< world units
    float MinTimeToExit = 5.0f;       ///< game seconds the flight lasts at least
    float ResampleDelay = 0.3f;       ///< game seconds per leg

    template <class V>
    void VisitFields(V& visit) {
        AiActionConfig::VisitFields(visit);
        visit("EscapeRange", EscapeRange);
        visit("SampleDistance", SampleDistance);
        visit("MinDistanceToExit", MinDistanceToExit);
        visit("MinTimeToExit", MinTimeToExit);
        visit("ResampleDelay", ResampleDelay);
    }
};

/// A flight as its asset describes it, at run speed, back to normal speed once far and long enough. A kind
/// says whom it flees: `FindThreat` at the start, `ThreatPosition` before each leg; the flight ends
/// (speed untouched) at the first leg without a threat position.
template <class TConfig>
class FlightAiActionBase : public AiActionUnitBase<TConfig> {
public:
    using AiActionUnitBase<TConfig>::AiActionUnitBase;

protected:
    /// Whether there is anyone to flee at the start.
    virtual bool FindThreat() = 0;
    /// Where the threat is now; none ends the flight.
    virtual std::optional<Engine::Vector3> ThreatPosition() = 0;

    StepSequence Implementation() override {
        if (!FindThreat()) {
            co_return;
        }
        const TConfig& config = this->Config();
        const float fleeUntil = Engine::Time::GameTime() + config.MinTimeToExit;
        this->SetSpeed(UnitPart::SpeedState::Run);
        while (const std::optional<Engine::Vector3> at = ThreatPosition()) {
            const Engine::Vector3 from = this->Target().transform().Position();
            if ((from - *at).Magnitude() > config.MinDistanceToExit && Engine::Time::GameTime() > fleeUntil) {
                this->SetSpeed(UnitPart::SpeedState::Normal);
                co_return;
            }
            const Engine::Vector3 goal =
                FlightDestination::Choose(from, *at, config.EscapeRange, config.SampleDistance);
            co_yield MoveExtensions::MoveByNavigation(this->Unit(), goal, nullptr, std::nullopt,
                                                      config.ResampleDelay);
        }
    }
};

}  // namespace MainProject
