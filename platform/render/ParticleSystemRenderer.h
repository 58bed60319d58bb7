#pragma once

#include "platform/core/math/Color.h"
#include "platform/render/Renderer.h"

namespace Engine {

class ParticleSystem;
class Texture;

/// Draws the particle system on its object: each particle is a camera-facing quad that shows the
/// material's main texture ("_BaseMap", else "_MainTex"), tinted by the material's colour and the
/// particle's. Like every renderer, asking for `Materials()` gives this renderer its own copies, so one
/// effect's texture can change without touching the others that share the material. A particle system
/// without one draws plain coloured quads.
class ParticleSystemRenderer : public Renderer {
public:
    /// The picture each quad shows, from the material drawn with (this renderer's copy when it has one,
    /// else the shared one); null for plain quads.
    const Texture* QuadTexture() const;
    /// The colour the particles' own colours are multiplied by (white without a material).
    Color QuadTint() const;

    /// Around the system's live particles; the object's position when there are none.
    Bounds WorldBounds() const override;

    template <class V>
    void VisitFields(V& visit) {
        Renderer::VisitFields(visit);
    }
};

}  // namespace Engine
