#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "units/jet/JetBlasterBase.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
class SoundEventReceiver;
}  // namespace SoundPart

namespace MainProject::WeaponPart {

/// The liquid extinguisher's blaster: a stream from the nozzle to an end point of its own (a separate
/// scene object that the weapon moves onto its target), arcing above it. While the stream reaches its
/// end it reports the end every frame through `OnDoDamage` and plays its hit sound there.
class ExtinguisherJetBlaster : public Shared::JetPart::JetBlasterBase {
public:
    /// Name of the end point's object, made when the blaster wakes.
    static constexpr const char* END_POINT_NAME = "ExtinguisherJetBlaster-EndPoint";

    /// Where the stream should end; null only before the blaster wakes or after it is destroyed.
    Engine::Transform* EndPoint() const;
    bool Active() const { return active; }
    /// Whether the stream should flow; the next update starts or stops it.
    void SetActive(bool value) { active = value; }
    /// World position of the nozzle (the blaster's own without one).
    Engine::Vector3 CurrentStartPosition() const;
    /// Stops the flowing jet, and when active lets a new one grow from the nozzle: the old one runs out.
    void RestartJet();

    /// Raised every frame with the end of a stream that reaches its end point.
    Engine::Event<Engine::Vector3> OnDoDamage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        JetBlasterBase::VisitFields(visit);
        visit("hitSound", hitSound);
    }

private:
    const SoundPart::SoundEventConfig* hitSound = nullptr;
    Engine::Ref<Engine::SceneObject> endPoint;
    bool active = false;
    Engine::Ref<SoundPart::SoundEventReceiver> soundEventReceiver;
    bool currentSoundValue = false;  // the hit sound plays
};

}  // namespace MainProject::WeaponPart
