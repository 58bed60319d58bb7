/*
 * Tells the unit controller where the player should come back once the player's body enters the
 * trigger. The object's name travels with the spawn point as the zone's key, so `Awake` checks
 * that no other zone shares it.
 */
#include "units/control/RespawnZoneBase.h"

#include "frame/context/InGameContext.h"
#include "platform/core/Find.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "units/control/UserUnitController.h"
#include "units/stats/UnitStatsPlayer.h"

namespace MainProject {

TOWNHOLD_COMPONENT(RespawnZoneBase);

Engine::Vector3 RespawnZoneBase::SpawnPoint() const {
    // The offset is added along world axes; turning or scaling the zone doesn't change it.
    return GetTransform().Position() + respawnOffset;
}

void RespawnZoneBase::Awake() {
    const std::string& name = GetObject().Name();
    for (const RespawnZoneBase* zone : Engine::Find::ObjectsOfType<RespawnZoneBase>()) {
        if (zone != this && zone->GetObject().Name() == name) {
            // Two zones of one name store the same key: the player would come back at either.
            Engine::Log::Error("Already has a respawn with name " + name + "! Please, change name!");
            // One report is enough; the zone keeps working after it.
            return;
        }
    }
}

void RespawnZoneBase::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetObject().GetComponent<UnitPart::UnitStatsPlayer>() == nullptr) {
        return;
    }
    // The scene search is used just when there is no context; a context without a controller
    // leaves the entry without effect.
    UserUnitController* controller = InGameContext::Current != nullptr
                                         ? InGameContext::Current->UserUnitController
                                         : Engine::Find::FirstObjectOfType<UserUnitController>();
    if (controller != nullptr) {
        controller->SetRespawnZone(GetObject().Name(), SpawnPoint());
    }
}

}  // namespace MainProject
