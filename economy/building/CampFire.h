#pragma once

#include <vector>

#include "economy/building/IBuildingBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"

namespace Engine {
class AudioSource;
class Material;
class ParticleSystem;
class Renderer;
class SceneObject;
}  // namespace Engine

namespace MainProject {

/// A camp fire a build zone reveals: a dark fire mesh until built, then a tinted, burning and
/// crackling one.
class CampFire : public Engine::Component, public IBuildingBase {
public:
    /// Seconds of the tint toward the lit colour.
    static constexpr float LIGHT_UP_TIME = 0.5f;

    bool AppearFromScale() const override { return false; }
    void MakeInactive() override;
    void Activate() override;

    /// The flames are shown: the fire was built.
    bool IsLit() const;
    /// The tinted material instance, once `MakeInactive` took it.
    Engine::Material* FireMaterial() const { return fireMaterial; }

    template <class V>
    void VisitFields(V& visit) {
        visit("fireMesh", fireMesh);
        visit("fireMaterialIndex", fireMaterialIndex);
        visit("inactiveColor", inactiveColor);
        visit("activeColor", activeColor);
        visit("fireParticle", fireParticle);
        visit("fireSound", fireSound);
        visit("soundEventReceiver", soundEventReceiver);
        visit("objectsToActivate", objectsToActivate);
    }

private:
protected:
    // Authored fields and state: protected, so tests can set them as a scene file would.
    Engine::Ref<Engine::Renderer> fireMesh;
    Engine::Material* fireMaterial = nullptr;  // owned by `fireMesh`
    int fireMaterialIndex = 0;
    Engine::Color inactiveColor{0.2f, 0.2f, 0.2f, 1.0f};
    Engine::Color activeColor{1.0f, 0.55f, 0.1f, 1.0f};
    Engine::Ref<Engine::ParticleSystem> fireParticle;
    const Engine::AudioClip* fireSound = nullptr;
    Engine::Ref<Engine::AudioSource> soundEventReceiver;
    std::vector<Engine::Ref<Engine::SceneObject>> objectsToActivate;
};

}  // namespace MainProject
