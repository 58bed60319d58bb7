#pragma once

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace SoundPart {
class SoundEventConfig;
}

namespace MainProject {
namespace UnitPart {
class HierarchyTransformIdConfig;
class IUnit;
}  // namespace UnitPart

/// What the pickups share: whose touch counts, where a picked model flies, the pay and the sound.
namespace PickupHelpers {

/// The unit the shape belongs to when it is the unit the player controls now; else null (a citizen,
/// another unit, a prop, or no level loaded).
UnitPart::IUnit* PlayersUnitOf(const Engine::Collider& shape);
/// The anchor of `key` on the unit's visual root (an `IHierarchyTransformOwner` among its children);
/// null without a root or when the root does not know the key.
Engine::Transform* AnchorOf(const UnitPart::IUnit& unit, const UnitPart::HierarchyTransformIdConfig* key);
/// Pays money to the player as a pick-up; nothing without a currency controller.
void PayMoney(int amount);
/// Plays on the interface receiver; nothing for no sound or no receiver.
void PlayUiSound(const SoundPart::SoundEventConfig* sound);

}  // namespace PickupHelpers
}  // namespace MainProject
