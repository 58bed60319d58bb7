/*
 * Owns the two lists of running flights and hands them to the config assets, which hold the flight
 * logic. Starting a flight adds a record to a list, and `Update` then advances both lists once per
 * frame until the records land.
 */
#include "economy/flights/ItemFlyController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tweens.h"

namespace MainProject {

TOWNHOLD_COMPONENT(ItemFlyController);

void ItemFlyController::Awake() {
    spawnFlyDatas.reserve(INITIAL_CAPACITY);
    moveFlyDatas.reserve(INITIAL_CAPACITY);
}

void ItemFlyController::Update() {
    SpawnConfig().UpdateDatas(spawnFlyDatas);
    MoveConfig().UpdateDatas(moveFlyDatas);
}

void ItemFlyController::SpawnFly(const ItemSpawnFlyConfig::FlyOptions& options) {
    SpawnConfig().SpawnNew(spawnFlyDatas, options);
}

void ItemFlyController::PickFly(Engine::Transform& target, const ItemMoveFlyConfig::FlyOptions& options) {
    // A tween still running on the target would compete with the flight for its transform.
    Engine::Tweens::Kill(target);
    // The pick config decides only this first placement. Later frames run on `MoveConfig`, and on
    // landing the target goes to the level's pool like a spawned item.
    PickConfig().FlyObject(target, moveFlyDatas, options);
}

void ItemFlyController::MoveFly(const ItemMoveFlyConfig::FlyOptions& options) {
    MoveConfig().SpawnNew(moveFlyDatas, options);
}

const ItemSpawnFlyConfig& ItemFlyController::SpawnConfig() const {
    return spawnFlyConfig != nullptr ? *spawnFlyConfig : ItemSpawnFlyConfig::Default();
}

const ItemMoveFlyConfig& ItemFlyController::MoveConfig() const {
    return moveFlyConfig != nullptr ? *moveFlyConfig : ItemMoveFlyConfig::Default();
}

const ItemMoveFlyConfig& ItemFlyController::PickConfig() const {
    return pickFlyConfig != nullptr ? *pickFlyConfig : ItemMoveFlyConfig::Default();
}

}  // namespace MainProject
