#pragma once

#include <string>

#include "citylife/citizens/UnitSpawnConfig.h"
#include "frame/units/UnitIdProxy.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "units/UnitObject.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace MainProject {

class CarObject;

/// The level's record of what the player controls: the player's unit and, while it drives, its car.
/// It points the stick at the car or the unit, remembers where the player comes back, and brings a
/// fresh player unit back a few seconds after the player's unit died.
class UserUnitController : public Engine::Component {
public:
    /// What the player controls at one moment.
    struct Data {
        UnitPart::UnitIdProxy Unit;  ///< the player's unit handle; may be null or gone empty
        CarObject* Car = nullptr;    ///< the car that unit drives, or null

        /// The car's transform when a car is set, else the unit's; null without a unit.
        Engine::Transform* GetActiveTransform() const;
        /// The unit's scene object while the handle has its unit, else null.
        Engine::SceneObject* GetUnitSceneObject() const;
        /// Both handles still have their units and carry the same id.
        bool IsEqual(const UnitPart::UnitIdProxy& other) const;
        /// The unit is present, the handle still has its unit and the unit's current id is the handle's.
        bool IsEqual(const UnitPart::IUnit* unit) const;
    };

    /// How long after the player's unit went back to the pool a fresh one is spawned.
    static constexpr float RESPAWN_DELAY = 3.0f;
    /// Settings-store key of the last respawn zone's name, one for all levels.
    static constexpr const char* PREFS_ZONE_SAVE_KEY = "rfsznmslkc";

    void Start() override;
    void OnDestroy() override;

    const Data& Current() const { return current; }
    /// (old record, new record): raised after every change of unit or car.
    Engine::Event<const Data&, const Data&> OnChange;

    /// Makes a unit the player's (at start and at respawn); a null handle clears the record.
    void SetTarget(const UnitPart::UnitIdProxy& newUnit);
    /// The respawn target's position when set, else the last remembered respawn point.
    Engine::Vector3 RespawnPosition() const;
    /// Null clears the target.
    void RegisterRespawnTarget(Engine::Transform* target);
    /// Called by respawn zones as the player enters them.
    void SetRespawnZone(const std::string& zoneName, Engine::Vector3 position);

    template <class V>
    void VisitFields(V& visit) {
        visit("setUnitOnStart", setUnitOnStart);
        visit("respawnConfig", respawnConfig);
        visit("respawnTarget", respawnTarget);
    }

private:
    void PointInput();
    /// The see-through follows the body when it has a see-through target.
    void PointSeeThrough(Engine::SceneObject* body);
    void OnUnitChangeCar(const UnitPart::UnitIdProxy& unit, CarObject* car);
    void OnUnitChangeAlive(const UnitPart::UnitIdProxy& unit, bool alive);
    Engine::Routine RespawnRoutine();
    /// Puts the player's body at the stored respawn zone of this level, when it has that zone.
    void MoveToStoredZone();

    // The player's unit at start; empty: the first unit of the scene.
    Engine::Ref<UnitPart::UnitObject> setUnitOnStart;
    // Spawns the new player unit; empty: no respawn.
    const UnitSpawnConfig* respawnConfig = nullptr;
    Data current;
    // When set, its position is the respawn position.
    Engine::Ref<Engine::SceneObject> respawnTarget;
    Engine::Vector3 respawnPosition;  // world units
    std::string lastZoneName;         // the zone name stored last
    std::string prefsZoneSaveKey = PREFS_ZONE_SAVE_KEY;
};

}  // namespace MainProject
