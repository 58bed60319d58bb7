/*
 * Creates a splash effect at the start and lets a routine carry it along with the end of the jet.
 * Each change of the jet's activity restarts that routine, which then polls the jet once a frame
 * and ends by itself when the jet is off and has run out. Colour changes go straight to the
 * particle systems of the splash, without the routine.
 */
#include "units/jet/JetParticle.h"

#include "platform/core/SceneObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "units/jet/Jet.h"

namespace Shared::JetPart {

TOWNHOLD_COMPONENT(JetParticle);

void JetParticle::Start() {
    jet = GetComponent<Jet>();
    if (endFxTemplate != nullptr) {
        Engine::SceneObject& instance = Engine::Instantiate(*endFxTemplate);
        splash = &instance;
        if (Engine::ParticleSystem* particle =
                instance.GetComponentInChildren<Engine::ParticleSystem>(true)) {
            // Stopped and emptied, so an effect that plays by itself shows nothing before the
            // stream reaches its end.
            particle->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            particle->Clear(true);
            endParticle = particle;
        }
        for (Engine::ParticleSystem* part : instance.GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            allEndParticles.emplace_back(part);
        }
    }
    Jet* stream = jet.Get();
    if (stream == nullptr) {
        return;
    }
    stream->OnIsActiveChange.Subscribe(this, &JetParticle::HandleIsActiveChange);
    // Called by hand because a jet switched on before the subscription raises no event for it. The
    // argument does not matter: the handler ignores it and the routine reads the jet's own state.
    HandleIsActiveChange(false);
    stream->OnColorChange.Subscribe(this, &JetParticle::HandleColorChange);
    HandleColorChange(stream->Color());
}

void JetParticle::OnDestroy() {
    if (Jet* stream = jet.Get()) {
        stream->OnIsActiveChange.UnsubscribeAll(this);
        stream->OnColorChange.UnsubscribeAll(this);
    }
    // The splash was created as an object of its own, so it has to be destroyed here along with
    // this component.
    if (Engine::SceneObject* instance = splash.Get()) {
        Engine::SceneObject::Destroy(*instance);
    }
}

void JetParticle::HandleIsActiveChange(bool) {
    // The old routine goes first, so no two of them drive the same splash. Switching the jet off
    // starts a new one as well, because the stream still has to be followed while it runs out.
    StopAllRoutines();
    if (GetObject().IsActiveInHierarchy()) {
        StartRoutine(SplashRoutine());
    }
}

void JetParticle::HandleColorChange(Engine::Color color) {
    for (const Engine::Ref<Engine::ParticleSystem>& part : allEndParticles) {
        if (Engine::ParticleSystem* system = part.Get()) {
            system->StartColor = color;
        }
    }
}

void JetParticle::StopEmitting() {
    if (Engine::ParticleSystem* particle = endParticle.Get()) {
        particle->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
    }
}

Engine::Routine JetParticle::SplashRoutine() {
    while (true) {
        // Waits until the frame's updates are done, so the splash takes the end position of this
        // frame.
        co_await Engine::WaitEndOfFrame{};
        Jet* stream = jet.Get();
        Engine::ParticleSystem* particle = endParticle.Get();
        if (stream == nullptr || particle == nullptr) {
            co_return;
        }
        // Both tests are needed: a jet that is off may still be running out, and one just switched
        // on may still be in state None.
        if (stream->CurrentState() == Jet::State::None && !stream->IsActive()) {
            StopEmitting();
            co_return;
        }
        if (stream->EndIsFilled()) {
            // The root is moved when there is one, so parts of the effect beside the first
            // particle system come along.
            Engine::SceneObject* instance = splash.Get();
            (instance != nullptr ? instance : &particle->GetObject())
                ->GetTransform()
                .SetPosition(stream->EndPosition());
            if (!particle->IsPlaying()) {
                particle->Play(true);
            }
        } else if (particle->IsPlaying()) {
            StopEmitting();
        }
    }
}

}  // namespace Shared::JetPart
