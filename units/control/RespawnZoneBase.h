#pragma once

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

namespace MainProject {

/// A trigger volume that moves the player's respawn point as the player walks through it. The scene
/// object's name is the zone's identity: it is what the settings store keeps across levels.
class RespawnZoneBase : public Engine::Component {
public:
    /// Where the player comes back: the zone's position plus its offset, world units.
    Engine::Vector3 SpawnPoint() const;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    template <class V>
    void VisitFields(V& visit) {
        visit("respawnOffset", respawnOffset);
    }

private:
    Engine::Vector3 respawnOffset;  ///< from the zone's position to the spawn point, world units
};

}  // namespace MainProject
