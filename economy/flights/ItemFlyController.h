#pragma once

#include <vector>

#include "economy/flights/ItemMoveFlyConfig.h"
#include "economy/flights/ItemSpawnFlyConfig.h"
#include "platform/core/Component.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace MainProject {

/// Moves the level's flying items (mined currency, factory output) along their curves, all in one
/// update: two lists of plain records, walked once per frame. A flight asset left empty on the service
/// flies with that asset's defaults.
class ItemFlyController : public Engine::Component {
public:
    static constexpr size_t INITIAL_CAPACITY = 64;  ///< records each list has room for before it grows

    /// A two-phase flight of a new pooled instance on `spawnFlyConfig`.
    void SpawnFly(const ItemSpawnFlyConfig::FlyOptions& options);
    /// Flies the existing `target` (its tweens killed first): placed with `pickFlyConfig`, then flown
    /// on `moveFlyConfig`.
    void PickFly(Engine::Transform& target, const ItemMoveFlyConfig::FlyOptions& options);
    /// A one-phase flight of a new pooled instance on `moveFlyConfig`.
    void MoveFly(const ItemMoveFlyConfig::FlyOptions& options);

    const std::vector<ItemSpawnFlyConfig::FlyData>& SpawnFlyDatas() const { return spawnFlyDatas; }
    const std::vector<ItemMoveFlyConfig::FlyData>& MoveFlyDatas() const { return moveFlyDatas; }

    void Awake() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("spawnFlyConfig", spawnFlyConfig);
        visit("moveFlyConfig", moveFlyConfig);
        visit("pickFlyConfig", pickFlyConfig);
    }

private:
    const ItemSpawnFlyConfig& SpawnConfig() const;
    const ItemMoveFlyConfig& MoveConfig() const;
    const ItemMoveFlyConfig& PickConfig() const;

    const ItemSpawnFlyConfig* spawnFlyConfig = nullptr;
    const ItemMoveFlyConfig* moveFlyConfig = nullptr;
    const ItemMoveFlyConfig* pickFlyConfig = nullptr;
    std::vector<ItemSpawnFlyConfig::FlyData> spawnFlyDatas;
    std::vector<ItemMoveFlyConfig::FlyData> moveFlyDatas;
};

}  // namespace MainProject
