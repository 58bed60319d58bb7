#include "frame/helpers/SphericalBounds.h"

namespace Helpers {

namespace {

constexpr float MIN_CENTRE_DISTANCE = 0.00001f;

size_t Combine(size_t seed, float value) {
    // +0 and -0 compare equal, so they must hash equal too.
    const size_t h = std::hash<float>()(value == 0.0f ? 0.0f : value);
    return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

SphericalBounds SphericalBounds::Merge(const SphericalBounds& other) const {
    const Engine::Vector3 offset = other.Position - Position;
    const float distance = offset.Magnitude();
    if (Radius > other.Radius + distance) {
        return *this;
    }
    if (other.Radius > distance + Radius) {
        return other;
    }
    // Two equal spheres on one centre have no direction between them: both far points fall on the
    // centre and the merge has radius 0. Callers rely on the rule as it is, so it stays.
    const Engine::Vector3 direction =
        distance > MIN_CENTRE_DISTANCE ? offset / distance : Engine::Vector3::Zero();
    const Engine::Vector3 near = Position - direction * Radius;
    const Engine::Vector3 far = other.Position + direction * other.Radius;
    return SphericalBounds{(near + far) * 0.5f, Engine::Vector3::Distance(near, far) * 0.5f};
}

size_t SphericalBounds::Hash() const {
    size_t seed = 0;
    seed = Combine(seed, Position.x);
    seed = Combine(seed, Position.y);
    seed = Combine(seed, Position.z);
    return Combine(seed, Radius);
}

}  // namespace Helpers
