#pragma once

#include <cmath>
#include <vector>

#include "platform/core/math/Vector3.h"

namespace Benchmarks {

/// Start positions of a crowd on a square grid around the origin, `spacing` metres apart.
inline std::vector<Engine::Vector3> GridSlots(int count, float spacing) {
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float half = 0.5f * spacing * static_cast<float>(perRow - 1);
    std::vector<Engine::Vector3> slots;
    slots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        slots.emplace_back(static_cast<float>(i % perRow) * spacing - half, 0.0f,
                           static_cast<float>(i / perRow) * spacing - half);
    }
    return slots;
}

/// Whether slot `i` of a grid of `count` is a black square of the checkerboard.
inline bool OnBlackSquare(int i, int count) {
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return ((i % perRow) + (i / perRow)) % 2 == 0;
}

}  // namespace Benchmarks
