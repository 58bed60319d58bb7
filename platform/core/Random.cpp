#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace Engine {
namespace {

// Points inside the ball are drawn on an integer grid of this many steps per unit, so the
// "inside" test is exact integer arithmetic and cannot differ between compilers or CPUs.
constexpr int64_t GRID = int64_t{1} << 23;
constexpr float GRID_STEP = 1.0f / static_cast<float>(GRID);
// Slightly inside the unit radius so that float rounding in Magnitude() never reports above 1.
constexpr int64_t MAX_SQR_GRID_RADIUS = GRID * GRID - (int64_t{1} << 24);
// Directions come only from points at least 1/8 out, far from the noise of a near-zero vector.
constexpr int64_t MIN_SQR_GRID_RADIUS_FOR_DIRECTION = (GRID / 8) * (GRID / 8);
constexpr uint32_t VALUE_STEPS = (uint32_t{1} << 24) - 1;

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/// xoshiro128**: small, fast and well tested; splitmix64 spreads the 32-bit seed over its state.
class Xoshiro128 {
public:
    explicit Xoshiro128(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed) {
        uint64_t mix = seed;
        uint64_t a = SplitMix64(mix);
        uint64_t b = SplitMix64(mix);
        state = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                 static_cast<uint32_t>(b >> 32)};
        // An all-zero state would only ever give zeros.
        if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
            state[0] = 1;
        }
    }

    uint32_t Next() {
        const uint32_t result = std::rotl(state[1] * 5, 7) * 9;
        const uint32_t t = state[1] << 9;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = std::rotl(state[3], 11);
        return result;
    }

    /// Uniform in [0, span) without modulo bias (Lemire's multiply and reject).
    uint32_t Below(uint32_t span) {
        uint64_t product = static_cast<uint64_t>(Next()) * span;
        auto low = static_cast<uint32_t>(product);
        if (low < span) {
            const uint32_t threshold = (0u - span) % span;
            while (low < threshold) {
                product = static_cast<uint64_t>(Next()) * span;
                low = static_cast<uint32_t>(product);
            }
        }
        return static_cast<uint32_t>(product >> 32);
    }

private:
    std::array<uint32_t, 4> state{};
};

Xoshiro128& Generator() {
    static Xoshiro128 generator(0);
    return generator;
}

/// A grid coordinate in [-GRID, GRID].
int64_t GridCoordinate() {
    return static_cast<int64_t>(Generator().Below(static_cast<uint32_t>(2 * GRID + 1))) - GRID;
}

}  // namespace

void Random::SetSeed(uint32_t seed) {
    Generator().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Generator().Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // fma rounds once on every machine; a plain a + b * c may or may not be fused by the compiler.
    const float value = std::fma(maxInclusive - minInclusive, t, minInclusive);
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    return std::clamp(value, low, high);
}

float Random::Value() {
    return static_cast<float>(Generator().Next() >> 8) / static_cast<float>(VALUE_STEPS);
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const int64_t x = GridCoordinate();
        const int64_t y = GridCoordinate();
        const int64_t z = GridCoordinate();
        if (x * x + y * y + z * z <= MAX_SQR_GRID_RADIUS) {
            return {static_cast<float>(x) * GRID_STEP, static_cast<float>(y) * GRID_STEP,
                    static_cast<float>(z) * GRID_STEP};
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const int64_t x = GridCoordinate();
        const int64_t y = GridCoordinate();
        if (x * x + y * y <= MAX_SQR_GRID_RADIUS) {
            return {static_cast<float>(x) * GRID_STEP, static_cast<float>(y) * GRID_STEP};
        }
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        const int64_t x = GridCoordinate();
        const int64_t y = GridCoordinate();
        const int64_t z = GridCoordinate();
        const int64_t sqrRadius = x * x + y * y + z * z;
        if (sqrRadius <= MAX_SQR_GRID_RADIUS && sqrRadius >= MIN_SQR_GRID_RADIUS_FOR_DIRECTION) {
            // In double the length is exact to the last float bit; sqrt and division round the same
            // everywhere.
            const double length = std::sqrt(static_cast<double>(sqrRadius));
            return {static_cast<float>(static_cast<double>(x) / length),
                    static_cast<float>(static_cast<double>(y) / length),
                    static_cast<float>(static_cast<double>(z) / length)};
        }
    }
}

}  // namespace Engine
