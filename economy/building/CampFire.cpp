/*
 * Switches a fire between an unlit and a lit look. MakeInactive picks one material from the mesh's
 * list, paints it with the inactive colour and hides the particles and extra objects. Activate
 * tweens that same material to the active colour, then starts particles and sound. It uses the
 * pointer MakeInactive stored, so without that earlier call the tint is skipped while the rest
 * still runs.
 */
#include "economy/building/CampFire.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

TOWNHOLD_COMPONENT(CampFire);

namespace {

// The colour the fire's shader tints with.
constexpr const char* FIRE_COLOR = "_BaseColor";

}  // namespace

// No lit flag is stored: the answer is read from the particle object, so a fire under a
// switched-off parent counts as unlit, as does one with no particles assigned.
bool CampFire::IsLit() const {
    const Engine::ParticleSystem* particle = fireParticle.Get();
    return particle != nullptr && particle->GetObject().IsActiveInHierarchy();
}

void CampFire::MakeInactive() {
    // Cleared first, so a missing mesh or an index outside the list leaves null, which Activate
    // takes as nothing to tint.
    fireMaterial = nullptr;
    if (Engine::Renderer* mesh = fireMesh.Get()) {
        const std::vector<Engine::Material*>& materials = mesh->Materials();
        if (fireMaterialIndex >= 0 && static_cast<size_t>(fireMaterialIndex) < materials.size()) {
            fireMaterial = materials[static_cast<size_t>(fireMaterialIndex)];
            // A tint still running from Activate would go on writing its own colour over the
            // inactive one.
            Engine::Tweens::Kill(mesh);
            fireMaterial->SetColor(FIRE_COLOR, inactiveColor);
        }
    }
    if (Engine::ParticleSystem* particle = fireParticle.Get()) {
        particle->GetObject().SetActive(false);
    }
    for (const Engine::Ref<Engine::SceneObject>& entry : objectsToActivate) {
        if (Engine::SceneObject* object = entry.Get()) {
            object->SetActive(false);
        }
    }
}

void CampFire::Activate() {
    Engine::Renderer* mesh = fireMesh.Get();
    if (mesh != nullptr && fireMaterial != nullptr) {
        Engine::Material* material = fireMaterial;
        // The mesh passed last is the key by which MakeInactive kills this tween. The lambdas hold
        // a copy of the pointer, so a later change of the member does not redirect a running tint.
        Engine::Tweens::To([material] { return material->GetColor(FIRE_COLOR); },
                           [material](Engine::Color color) { material->SetColor(FIRE_COLOR, color); },
                           activeColor, LIGHT_UP_TIME, mesh);
    }
    if (Engine::ParticleSystem* particle = fireParticle.Get()) {
        particle->GetObject().SetActive(true);
        particle->Play(true);
    }
    if (Engine::AudioSource* source = soundEventReceiver.Get()) {
        source->SetClip(fireSound);
        source->Play();
    }
    for (const Engine::Ref<Engine::SceneObject>& entry : objectsToActivate) {
        if (Engine::SceneObject* object = entry.Get()) {
            object->SetActive(true);
        }
    }
}

}  // namespace MainProject
