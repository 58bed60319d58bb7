/*
 * Builds on a shipped-content level by adding the game settings and a unit that the user
 * controller steers. Set-up publishes the settings through the global Game::GameConfig, and
 * tear-down clears that global before the level itself is taken down.
 */
#pragma once

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/FakeUnit.h"
#include "support/ShippedContentWorld.h"
#include "units/control/UserUnitController.h"

namespace Testing {

/// A level with the shipped game settings and a player unit at the origin.
class GuidanceWorld : public ShippedLevelWorld {
protected:
    void SetUp() override {
        ShippedLevelWorld::SetUp();
        Game::GameConfig = Engine::Resources::Load<GameConfig>("GameConfig");
        player = &Make("Player").AddComponent<FakeUnit>();
        // User() dereferences the current level context, so this has to come after the base
        // set-up.
        User().SetTarget(player->CurrentUnitProxy());
    }
    void TearDown() override {
        Game::GameConfig = nullptr;
        ShippedLevelWorld::TearDown();
    }
    MainProject::UserUnitController& User() {
        return *MainProject::InGameContext::Current->UserUnitController;
    }
    void MovePlayer(Engine::Vector3 position) { player->GetTransform().SetPosition(position); }

    FakeUnit* player = nullptr;
};

}  // namespace Testing
