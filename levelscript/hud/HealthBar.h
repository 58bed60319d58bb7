#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class Image;
}

namespace MainProject::UnitPart {
class IHealth;
struct HealthChangeEvent;
}  // namespace MainProject::UnitPart

namespace MainProject::UiPart::HealthUI {

/// A bar floating over a hurt character. The line jumps to the new health at once; the trail follows a
/// moment later, so a loss stays visible for a while. Gains show at once on both.
class HealthBar : public Engine::Component {
public:
    /// Seconds of game time the trail waits before it follows a loss.
    static constexpr float TRAIL_DELAY = 0.4f;
    /// The trail stops once it is this close to the line.
    static constexpr float TRAIL_TOLERANCE = 0.01f;

    UnitPart::IHealth* Target() const { return targetHealth.Get(); }
    /// Follows `health` (null: none, both fills full). Setting the same health again changes nothing.
    void SetTarget(UnitPart::IHealth* health);
    /// The target is hurt: below its maximum.
    bool NeedShow() const { return needShow; }

    float LineFill() const;
    float TrailFill() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("lineImage", lineImage);
        visit("progressImage", progressImage);
        visit("progressSpeed", progressSpeed);
    }

private:
    void OnHealthChange(const UnitPart::HealthChangeEvent& change);
    void ChangeHealthLine(float amount);
    Engine::Routine ProgressRoutine(float target);
    void Unsubscribe();

    Engine::Ref<Engine::Image> lineImage;      ///< filled image: the current health fraction
    Engine::Ref<Engine::Image> progressImage;  ///< filled image: the trailing fill
    float progressSpeed = 1.0f;                ///< fill units per second of game time, > 0
    Engine::Ref<UnitPart::IHealth> targetHealth;
    bool needShow = false;
};

}  // namespace MainProject::UiPart::HealthUI
