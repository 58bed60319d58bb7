/*
 * Turns an easing name and a played fraction into an interpolation factor. EaseValue clamps the
 * fraction, answers both ends itself and sends the rest to a formula. Most families are written
 * once as an "in" curve; the "out" form is its mirror, 1 - in(1 - t), and InOut joins two
 * half-size copies. The flash easings instead run a swing function over a table of breakpoints.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/math/Mathf.h"

namespace Engine {
namespace {

constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float TWO_PI = Mathf::PI * 2.0f;
// Sets how far the back easings pass their ends: InBack dips to about -0.1 near t = 0.42.
constexpr float BACK_OVERSHOOT = 1.70158f;
// Length of one oscillation, as a share of the 0..1 input.
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

// The first half plays `in` at double speed and half height, the second is its point mirror, and
// they meet at 0.5. InCubic at 0.75 gives 1 - 0.125 * 0.5 = 0.9375.
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InSine(float t) {
    return 1.0f - std::cos(t * HALF_PI);
}
float InExpo(float t) {
    // The power alone would leave 2^-10, about 0.001, at t = 0.
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}
float InCirc(float t) {
    // The floor at zero keeps a t rounded just past 1 from producing NaN.
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float InBack(float t) {
    // Negative while t is below about 0.63, so the value first backs away from the target.
    return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

float InElastic(float t, float period) {
    // A quarter-period shift puts the sine at its extreme when t = 1, so the result there is 1.
    const float shift = period / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - shift) * TWO_PI / period);
}

// Breakpoints of the flash: up to the end, back to a third, up, back to two thirds, up.
constexpr int FLASH_SWINGS = 5;
constexpr float FLASH_POINTS[FLASH_SWINGS + 1] = {0.0f, 1.0f, 1.0f / 3.0f, 1.0f, 2.0f / 3.0f, 1.0f};

float Flash(float t, float (*swing)(float)) {
    const float scaled = t * FLASH_SWINGS;
    // At t = 1 `scaled` is 5, and the clamp keeps index + 1 inside the table; the last swing then
    // receives 1. At t = 0.5 the index is 2 and the linear flash is halfway from 1/3 to 1, at 2/3.
    const int index = Mathf::Clamp(static_cast<int>(scaled), 0, FLASH_SWINGS - 1);
    const float local = swing(scaled - static_cast<float>(index));
    return FLASH_POINTS[index] + (FLASH_POINTS[index + 1] - FLASH_POINTS[index]) * local;
}

// Flash takes its swing as a function pointer, so even the unshaped case needs a function.
float Identity(float t) {
    return t;
}
float OutQuad(float t) {
    return 1.0f - InQuad(1.0f - t);
}
float InOutQuad(float t) {
    return InOut(InQuad, t);
}

}  // namespace

float EaseValue(Ease ease, float fraction) {
    const float t = Mathf::Clamp01(fraction);
    // Exact at the ends, whatever rounding the formulas leave there.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        // Equals 1 - InSine(1 - t), with the cosine folded into a sine.
        case Ease::OutSine:
            return std::sin(t * HALF_PI);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return 1.0f - InCubic(1.0f - t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return 1.0f - InQuart(1.0f - t);
        case Ease::InOutQuart:
            return InOut(InQuart, t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return 1.0f - InQuint(1.0f - t);
        case Ease::InOutQuint:
            return InOut(InQuint, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1.0f - InExpo(1.0f - t);
        case Ease::InOutExpo:
            return InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return 1.0f - InCirc(1.0f - t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InElastic:
            return InElastic(t, ELASTIC_PERIOD);
        case Ease::OutElastic:
            return 1.0f - InElastic(1.0f - t, ELASTIC_PERIOD);
        // Spelled out because InOut accepts only one-argument functions and InElastic also needs a
        // period.
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(t * 2.0f, ELASTIC_IN_OUT_PERIOD) * 0.5f
                            : 1.0f - InElastic((1.0f - t) * 2.0f, ELASTIC_IN_OUT_PERIOD) * 0.5f;
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t);
        case Ease::InOutBack:
            return InOut(InBack, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
        case Ease::Flash:
            return Flash(t, Identity);
        case Ease::InFlash:
            return Flash(t, InQuad);
        case Ease::OutFlash:
            return Flash(t, OutQuad);
        case Ease::InOutFlash:
            return Flash(t, InOutQuad);
        case Ease::COUNT:
            break;
    }
    // COUNT and values outside the enumerators play as OutQuad, which is also DEFAULT_EASE.
    return OutQuad(t);
}

}  // namespace Engine
