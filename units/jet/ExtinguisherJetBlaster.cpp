/*
 * Drives the base's jets toward a separate end object, which Awake makes and OnDestroy removes.
 * Update first aims the nozzle and starts or stops the jet by the active flag, then walks the
 * jets, raises the damage event for those whose end is filled and switches the hit sound.
 */
#include "units/jet/ExtinguisherJetBlaster.h"

#include <vector>

#include "frame/sound/receivers/SoundEventReceiver.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject::WeaponPart {

using Engine::Vector3;

TOWNHOLD_COMPONENT(ExtinguisherJetBlaster);

Engine::Transform* ExtinguisherJetBlaster::EndPoint() const {
    Engine::SceneObject* end = endPoint.Get();
    return end != nullptr ? &end->GetTransform() : nullptr;
}

Vector3 ExtinguisherJetBlaster::CurrentStartPosition() const {
    const Engine::Transform* nozzle = JetStartPoint();
    return nozzle != nullptr ? nozzle->Position() : GetTransform().Position();
}

void ExtinguisherJetBlaster::Awake() {
    // Not parented: the end flies to the target while the blaster stays at the nozzle.
    Engine::SceneObject& end = Engine::SceneObject::Create(END_POINT_NAME);
    soundEventReceiver = &end.AddComponent<SoundPart::SoundEventReceiver>();
    endPoint = &end;
}

void ExtinguisherJetBlaster::OnDestroy() {
    if (Engine::SceneObject* end = endPoint.Get()) {
        // Having no parent, the end would outlive the blaster if it were not destroyed here.
        Engine::SceneObject::Destroy(*end);
    }
}

void ExtinguisherJetBlaster::OnEnable() {
    if (Engine::Transform* end = EndPoint()) {
        const Engine::Transform& self = GetTransform();
        // Puts the end just ahead of the blaster, so a re-enabled one does not begin at its last
        // target.
        end->SetPosition(self.Position() + self.Forward());
    }
}

void ExtinguisherJetBlaster::OnDisable() {
    // The flag does not survive a disable: the stream needs another SetActive(true) to flow again.
    active = false;
    StopJet();
}

void ExtinguisherJetBlaster::Update() {
    Engine::Transform* end = EndPoint();
    if (active && end != nullptr) {
        const Vector3 start = CurrentStartPosition();
        const Vector3 target = end->Position();
        const float distance = Vector3::Distance(start, target);
        // Aimed above the end, so the stream arcs onto it.
        if (Engine::Transform* nozzle = JetStartPoint()) {
            // For a target 10 units away at the same height the up axis gets 10 forward and 5 up,
            // about 27 degrees above the straight line.
            nozzle->SetUp(target + Vector3::Up() * (distance * 0.5f) - start);
        }
        ActivateJet(end);
    } else {
        StopJet();
    }

    bool reaching = false;
    // A copy: a listener may give the blaster back to its pool, which stops the jet.
    const std::vector<Engine::Ref<Shared::JetPart::Jet>> jets(ActiveJets().begin(), ActiveJets().end());
    for (const Engine::Ref<Shared::JetPart::Jet>& entry : jets) {
        const Shared::JetPart::Jet* jet = entry.Get();
        if (jet == nullptr || !jet->EndIsFilled()) {
            continue;
        }
        // Asked anew for each entry, since a listener may have stopped the jet. A jet that is
        // running out still counts while its end is filled, but the flowing one, if any, gives the
        // position.
        const Shared::JetPart::Jet* flowing = ActiveJet();
        OnDoDamage.Raise((flowing != nullptr ? flowing : jet)->EndPosition());
        reaching = true;
    }
    // Play and Stop are called when the value changes, not every frame.
    if (reaching == currentSoundValue) {
        return;
    }
    currentSoundValue = reaching;
    if (SoundPart::SoundEventReceiver* receiver = soundEventReceiver.Get()) {
        if (reaching) {
            receiver->Play(hitSound);
        } else {
            receiver->Stop(hitSound);
        }
    }
}

void ExtinguisherJetBlaster::RestartJet() {
    if (ActiveJet() != nullptr) {
        StopJet();
    }
    if (active) {
        ActivateJet(EndPoint());
    }
}

}  // namespace MainProject::WeaponPart
