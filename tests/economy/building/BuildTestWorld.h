#pragma once

#include <memory>
#include <string>

#include "economy/building/BuildableCurrencyBlock.h"
#include "economy/building/BuildableZone.h"
#include "economy/currency/CurrencyGenerator.h"
#include "economy/currency/TransportableObject.h"
#include "economy/factories/Factory.h"
#include "economy/saves/GameSaveData.h"
#include "economy/saves/SavesController.h"
#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/currency/PlayerCurrencyConfig.h"
#include "frame/currency/PlayerCurrencyController.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/FakeLocomotion.h"
#include "support/TestWorld.h"
#include "units/stats/UnitStatsPlayer.h"
#include "units/weapons/WeaponTestWorld.h"

namespace BuildTesting {

using MainProject::CurrencyType;

/// A zone whose authored fields the test sets, as a scene file would.
class TestZone : public MainProject::BuildableZone {
public:
    using BuildableZone::additionalPunchables;
    using BuildableZone::aditionalEffects;
    using BuildableZone::buildInfos;
    using BuildableZone::completeBuildings;
    using BuildableZone::currencyBlocksAnchor;
    using BuildableZone::currencyBlockTemplate;
    using BuildableZone::currencyOffsets;
    using BuildableZone::hideDelay;
    using BuildableZone::punchCurve;
    using BuildableZone::punchTransform;
    using BuildableZone::unloadingsInfo;
};

/// A factory whose authored fields the test sets.
class TestFactory : public MainProject::Factory {
public:
    using Factory::factoryVisual;
    using Factory::filledProgressbarTemplate;
    using Factory::inInfos;
    using Factory::inThingsTrigger;
    using Factory::maxOutThingsCount;
    using Factory::outInfos;
    using Factory::outThingTrigger;
    using Factory::progressbarTemplate;
};

/// A level with the player's currencies, a save service, a currency generator whose visuals stay in
/// the air for the whole test (so the flights in the air count the visuals sent), a price-block
/// template and a standing player unit.
class BuildTestWorld : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SettingsStore::ResetForTests();
        content.Write("templates/Coin", R"({"type": "Template", "root": {"name": "Coin"}})");
        content.Write("curves/Slow", R"({"type": "AnimationCurveConfig", "FlyTime": 1000})");
        content.Write("templates/Carrier", R"({"type": "Template", "root": {"name": "Carrier",
            "components": [{"type": "TransportableObject", "flyingCurve": "curves/Slow"}]}})");
        content.Write("templates/Generator", R"({"type": "Template", "root": {"name": "Generator",
            "components": [{"type": "CurrencyGenerator", "transportableTemplate": "templates/Carrier"}]}})");
        content.Write("templates/Block", R"({"type": "Template", "root": {"name": "Block",
            "components": [{"type": "BuildableCurrencyBlock", "useVisual": false}]}})");
        blockTemplate = Engine::AssetDatabase::Load<Engine::Template>("templates/Block");
        coin = Engine::AssetDatabase::Load<Engine::Template>("templates/Coin");
        content.Write("economy/Currencies",
                      R"({"type": "PlayerCurrencyConfig", "defaultCurrencyTemplate": "templates/Coin"})");
        config.CurrencyConfig =
            Engine::AssetDatabase::Load<MainProject::PlayerCurrencyConfig>("economy/Currencies");
        Game::GameConfig = &config;
        Game::CurrencyController = std::make_unique<MainProject::PlayerCurrencyController>();
        StartLevel();
    }

    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        Game::CurrencyController.reset();
        Game::GameConfig = nullptr;
        Engine::SettingsStore::ResetForTests();
        TestWorld::TearDown();
    }

    /// The level's services and the player, in a fresh scene; the save service reads the files.
    void StartLevel() {
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Generator"));
        saves = &Make("Saves").AddComponent<MainProject::SavesController>();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        MainProject::InGameContext::Current->SavesController = saves;
        Engine::SceneObject& unit = Make("Player");
        unit.GetTransform().SetPosition({0, 0, 0});
        playerShape = &unit.AddComponent<Engine::BoxCollider>();
        unit.AddComponent<MainProject::UnitPart::UnitStatsPlayer>();
        mover = &unit.AddComponent<Testing::FakeLocomotionComponent>();
    }

    /// Lets the autosave write what is queued (its visits come every 0.6 s of real time), then plays
    /// the level again from its files.
    void RestartLevel() {
        Step(30, 0.05);
        NewLevel();
    }

    /// Tears the scene down and starts an empty level.
    void NewLevel() {
        MainProject::InGameContext::Current.reset();
        Engine::SceneManager::UnloadEverything();
        scene = &Engine::SceneManager::CreateScene("Test");
        StartLevel();
    }

    /// A zone at the origin with the price and the batch table {(0, 1), (1, 5), (3, 20)}, its blocks
    /// from the pool; `configure` sets more before it wakes.
    template <class Configure>
    TestZone& MakeZone(const std::string& parentName, std::vector<MainProject::BuildableInfo> price,
                       Configure configure) {
        Engine::SceneObject& parent = Make(parentName);
        Engine::SceneObject& object = Make("Zone", &parent);
        object.SetActive(false);
        object.AddComponent<Engine::BoxCollider>().IsTrigger = true;
        TestZone& zone = object.AddComponent<TestZone>();
        zone.buildInfos = std::move(price);
        zone.currencyBlockTemplate.asset = blockTemplate;
        zone.unloadingsInfo = {{0, 1}, {1, 5}, {3, 20}};
        configure(zone);
        object.SetActive(true);
        return zone;
    }
    TestZone& MakeZone(const std::string& parentName, std::vector<MainProject::BuildableInfo> price) {
        return MakeZone(parentName, std::move(price), [](TestZone&) {});
    }

    void Enter(Engine::Component& zone) { zone.OnTriggerEnter(*playerShape); }
    void Exit(Engine::Component& zone) { zone.OnTriggerExit(*playerShape); }

    static int Count(CurrencyType currency) { return Game::CurrencyController->GetCount(currency); }
    static void Give(CurrencyType currency, int amount) {
        Game::CurrencyController->AddCurrency(currency, amount, MainProject::MoneyChangeReason::NoN);
    }
    static void SetCount(CurrencyType currency, int amount) { Give(currency, amount - Count(currency)); }
    static int FlightsInTheAir() {
        return static_cast<int>(Engine::Find::ObjectsOfType<MainProject::TransportableObject>(false).size());
    }
    static std::vector<int> Counts(const MainProject::BuildableZone& zone) {
        std::vector<int> counts;
        for (const Engine::Ref<MainProject::BuildableCurrencyBlock>& block : zone.CurrencyBlocks()) {
            counts.push_back(block->CurrentCount());
        }
        return counts;
    }
    /// Frames of game time, rounded up.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f) + 1; }

    Testing::ContentFolder content;
    GameConfig config;
    const Engine::Template* blockTemplate = nullptr;
    const Engine::Template* coin = nullptr;
    MainProject::SavesController* saves = nullptr;
    Engine::BoxCollider* playerShape = nullptr;
    Testing::FakeLocomotionComponent* mover = nullptr;
};

}  // namespace BuildTesting
