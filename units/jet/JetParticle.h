#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Color.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
class Template;
}  // namespace Engine

namespace Shared::JetPart {

class Jet;

/// Keeps a splash at the end of the jet beside it while the stream reaches its end.
class JetParticle : public Engine::Component {
public:
    /// The splash instance; null before the start or without a template.
    Engine::ParticleSystem* EndParticle() const { return endParticle.Get(); }

    void Start() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("endFxTemplate", endFxTemplate);
    }

private:
    void HandleIsActiveChange(bool isActive);
    void HandleColorChange(Engine::Color color);
    Engine::Routine SplashRoutine();
    void StopEmitting();

    const Engine::Template* endFxTemplate = nullptr;
    Engine::Ref<Jet> jet;
    Engine::Ref<Engine::ParticleSystem> endParticle;
    Engine::Ref<Engine::SceneObject> splash;  // the instance, whether or not its root holds the effect
    std::vector<Engine::Ref<Engine::ParticleSystem>> allEndParticles;  // the splash and its children
};

}  // namespace Shared::JetPart
