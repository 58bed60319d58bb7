/*
 * Shows a health fraction on two fill images, the second trailing behind after a loss. The
 * target's change event drives it: each change sets the line, then either moves the trail along or
 * starts a routine that lowers it frame by frame. The line's own fill serves as the remembered old
 * value. Only one health is followed at a time, and enabling the bar catches up with changes it
 * did not draw while inactive.
 */
#include "levelscript/hud/HealthBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"
#include "units/health/HealthChangeEvent.h"
#include "units/health/IHealth.h"

namespace MainProject::UiPart::HealthUI {
namespace {

// 30 of 120 gives 0.25; a maximum of zero or less gives 0 instead of a division by zero.
float Fraction(float current, float maximum) {
    return maximum > 0.0f ? current / maximum : 0.0f;
}

void SetFill(const Engine::Ref<Engine::Image>& image, float value) {
    if (Engine::Image* shown = image.Get()) {
        shown->SetFillAmount(value);
    }
}

float FillOf(const Engine::Ref<Engine::Image>& image) {
    const Engine::Image* shown = image.Get();
    return shown != nullptr ? shown->FillAmount() : 1.0f;
}

}  // namespace

TOWNHOLD_COMPONENT(HealthBar);

void HealthBar::SetTarget(UnitPart::IHealth* health) {
    // Null is tested with IsUnset because Get also gives null for a destroyed target, and such a
    // bar still has to be reset below.
    const bool same = health != nullptr ? targetHealth.Get() == health : targetHealth.IsUnset();
    if (same) {
        return;
    }
    // Must come before the new assignment, as the old health is reached through targetHealth.
    Unsubscribe();
    targetHealth = health;
    if (health == nullptr) {
        needShow = false;
        SetFill(lineImage, 1.0f);
        SetFill(progressImage, 1.0f);
        return;
    }
    health->OnChange().Subscribe(this, &HealthBar::OnHealthChange);
    needShow = health->CurrentHealth() < health->MaxHealth();
}

float HealthBar::LineFill() const {
    return FillOf(lineImage);
}

float HealthBar::TrailFill() const {
    return FillOf(progressImage);
}

void HealthBar::Awake() {
    SetFill(lineImage, 1.0f);
    SetFill(progressImage, 1.0f);
}

void HealthBar::OnEnable() {
    // A bar reused at full fill trails down to its new health after the delay.
    if (const UnitPart::IHealth* health = targetHealth.Get()) {
        ChangeHealthLine(Fraction(health->CurrentHealth(), health->MaxHealth()));
    }
}

void HealthBar::OnDestroy() {
    Unsubscribe();
}

void HealthBar::Unsubscribe() {
    if (UnitPart::IHealth* old = targetHealth.Get()) {
        old->OnChange().Unsubscribe(this, &HealthBar::OnHealthChange);
    }
    targetHealth = nullptr;
}

void HealthBar::OnHealthChange(const UnitPart::HealthChangeEvent& change) {
    needShow = targetHealth.Get() != nullptr && change.CurrentHealth < change.MaxHealth;
    // An inactive bar still updates needShow, which lets the panel switch it on; OnEnable then
    // draws the health.
    if (GetObject().IsActiveInHierarchy()) {
        ChangeHealthLine(Fraction(change.CurrentHealth, change.MaxHealth));
    }
}

void HealthBar::ChangeHealthLine(float amount) {
    // Read before the line is overwritten; it is what tells a loss from a gain.
    const float old = LineFill();
    SetFill(lineImage, amount);
    // Two routines would pull the same image, so a running trail ends first; a second hit thus
    // restarts the delay.
    StopAllRoutines();
    if (amount < old) {
        StartRoutine(ProgressRoutine(amount));
    } else {
        SetFill(progressImage, amount);
    }
}

Engine::Routine HealthBar::ProgressRoutine(float target) {
    co_await Engine::WaitSeconds{TRAIL_DELAY};
    target = std::clamp(target, 0.0f, 1.0f);
    // The image is tested each round because it may go during a wait, and a missing one reads as
    // 1, which would never come near a lower target.
    while (progressImage && std::abs(TrailFill() - target) > TRAIL_TOLERANCE) {
        const float current = TrailFill();
        const float step = progressSpeed * Engine::Time::DeltaTime();
        // At speed 1 and a frame of 0.02 s the step is 0.02: 0.80 becomes 0.78, while a gap of
        // 0.015 lands right on the target instead of overshooting.
        SetFill(progressImage,
                std::abs(target - current) <= step ? target : current + (target > current ? step : -step));
        co_await Engine::WaitFrame{};
    }
}

}  // namespace MainProject::UiPart::HealthUI
