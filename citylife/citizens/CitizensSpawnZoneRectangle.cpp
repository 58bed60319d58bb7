/*
 * Implements a rectangular spawn zone aligned to the world's x and z axes. Awake turns position
 * and scale into lowest and highest coordinates, which the circle test and the random point then
 * use, so it has to run before them.
 */
#include "citylife/citizens/CitizensSpawnZoneRectangle.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CitizensSpawnZoneRectangle);

void CitizensSpawnZoneRectangle::Awake() {
    const Engine::Transform& transform = GetTransform();
    const Engine::Vector3 position = transform.Position();
    const Engine::Vector3 scale = transform.LocalScale();
    rectanglePosition = Engine::Vector2(position.x, position.z);
    // An object at x 100 with an x scale of 10 gets half size 5 and spans 95 to 105. Rotation is
    // ignored, and the scale must not be negative, because std::clamp needs its low bound first.
    sizes = Engine::Vector2(scale.x / 2.0f, scale.z / 2.0f);
    xExtremums = Engine::Vector2(rectanglePosition.x - sizes.x, rectanglePosition.x + sizes.x);
    // The y of these 2D vectors holds the world z.
    zExtremums = Engine::Vector2(rectanglePosition.y - sizes.y, rectanglePosition.y + sizes.y);
}

Helpers::SphericalBounds CitizensSpawnZoneRectangle::SphericalBounds() const {
    const Engine::Transform& transform = GetTransform();
    const Engine::Vector3 scale = transform.LocalScale();
    // Read from the transform at the time of the call, so it does not depend on Awake.
    return {transform.Position(), std::max(scale.x, scale.z) / 2.0f};
}

bool CitizensSpawnZoneRectangle::IntersectsWithPlayerCircle(Engine::Vector3 centre, float radius) const {
    // Clamping gives the rectangle's nearest point: for a span of 95 to 105, a centre at 110 gives
    // 105 and dx 5. A centre inside gives distance 0 and intersects for any radius.
    const float nearestX = std::clamp(centre.x, xExtremums.x, xExtremums.y);
    const float nearestZ = std::clamp(centre.z, zExtremums.x, zExtremums.y);
    const float dx = centre.x - nearestX;
    const float dz = centre.z - nearestZ;
    return dx * dx + dz * dz <= radius * radius;
}

Engine::Vector3 CitizensSpawnZoneRectangle::GetRandomSpawnPoint() const {
    return {Engine::Random::Range(xExtremums.x, xExtremums.y), GetTransform().Position().y,
            Engine::Random::Range(zExtremums.x, zExtremums.y)};
}

}  // namespace MainProject
