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
        Engine::SceneObject& splash = Engine::Instantiate(*endFxTemplate);
        if (Engine::ParticleSystem* particle = splash.GetComponent<Engine::ParticleSystem>()) {
            particle->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            particle->Clear(true);
            endParticle = particle;
        }
        for (Engine::ParticleSystem* part : splash.GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            allEndParticles.emplace_back(part);
        }
    }
    Jet* stream = jet.Get();
    if (stream == nullptr) {
        return;
    }
    stream->OnIsActiveChange.Subscribe(this, &JetParticle::HandleIsActiveChange);
    HandleIsActiveChange(false);
    stream->OnColorChange.Subscribe(this, &JetParticle::HandleColorChange);
    HandleColorChange(stream->Color());
}

void JetParticle::OnDestroy() {
    if (Jet* stream = jet.Get()) {
        stream->OnIsActiveChange.UnsubscribeAll(this);
        stream->OnColorChange.UnsubscribeAll(this);
    }
    if (Engine::ParticleSystem* particle = endParticle.Get()) {
        Engine::SceneObject::Destroy(particle->GetObject());
    }
}

void JetParticle::HandleIsActiveChange(bool) {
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
        co_await Engine::WaitEndOfFrame{};
        Jet* stream = jet.Get();
        Engine::ParticleSystem* particle = endParticle.Get();
        if (stream == nullptr || particle == nullptr) {
            co_return;
        }
        if (stream->CurrentState() == Jet::State::None && !stream->IsActive()) {
            StopEmitting();
            co_return;
        }
        if (stream->EndIsFilled()) {
            particle->GetTransform().SetPosition(stream->EndPosition());
            if (!particle->IsPlaying()) {
                particle->Play(true);
            }
        } else if (particle->IsPlaying()) {
            StopEmitting();
        }
    }
}

}  // namespace Shared::JetPart
