#pragma once

namespace Engine {

/// Named easings of a tween: each maps the played fraction 0..1 to an interpolation factor, 0 at the
/// start and 1 at the end (back and elastic easings overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    /// Blinks between start and end: reaches the end, falls back, reaches it again, with each fall
    /// shallower than the last, and settles on the end value.
    Flash,
    InFlash,     ///< Flash with each swing eased in
    OutFlash,    ///< Flash with each swing eased out
    InOutFlash,  ///< Flash with each swing eased in and out
    COUNT
};

/// What a tween uses unless told otherwise.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// The interpolation factor of `ease` at `fraction`; the fraction is clamped to 0..1.
float EaseValue(Ease ease, float fraction);

}  // namespace Engine
