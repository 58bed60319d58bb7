#pragma once

#include "platform/core/math/Color.h"

namespace Helpers {

struct ColorExtensions {
    /// Each colour channel moved toward the grey 0.3 r + 0.6 g + 0.1 b by the factor; alpha kept.
    static Engine::Color Desaturate(Engine::Color color, float factor) {
        const float grey = 0.3f * color.r + 0.6f * color.g + 0.1f * color.b;
        return {color.r + (grey - color.r) * factor, color.g + (grey - color.g) * factor,
                color.b + (grey - color.b) * factor, color.a};
    }
};

}  // namespace Helpers
