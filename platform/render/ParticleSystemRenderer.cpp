/*
 * Supplies what is needed to draw a particle system's quads: texture and tint come from the first
 * effective material, and the bounds are worked out afresh from the particles on each call.
 */
#include "platform/render/ParticleSystemRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace Engine {

TOWNHOLD_COMPONENT(ParticleSystemRenderer);

const Texture* ParticleSystemRenderer::QuadTexture() const {
    const Material* material = FirstEffectiveMaterial();
    return material != nullptr ? material->MainTexture() : nullptr;
}

Color ParticleSystemRenderer::QuadTint() const {
    const Material* material = FirstEffectiveMaterial();
    return material != nullptr ? material->MainColor() : Color::White();
}

Bounds ParticleSystemRenderer::WorldBounds() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || system->Particles().empty()) {
        return Renderer::WorldBounds();
    }
    // Starting at the first particle's centre instead of zero keeps the world origin out of the
    // box. A lone particle of size 2 at x = 3 gives 2 to 4.
    Vector3 low = system->Particles().front().position;
    Vector3 high = low;
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        const Vector3 half(particle.size * 0.5f, particle.size * 0.5f, particle.size * 0.5f);
        low = Vector3::Min(low, particle.position - half);
        high = Vector3::Max(high, particle.position + half);
    }
    return Bounds((low + high) * 0.5f, high - low);
}

}  // namespace Engine
