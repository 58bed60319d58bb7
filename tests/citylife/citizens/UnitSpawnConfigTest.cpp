/*
 * Spawns units from JSON configs and checks what ends up on them. The fixture writes teams, a
 * brain, tags and a walker template into a content folder; each test then writes its own config
 * through Config(), which loads it back as an asset, and calls SpawnOne() on it. Values in the
 * template act as the defaults, so a test tells an applied override from an ignored one by
 * comparing the unit with the template. Expected assets are loaded again by path and compared by
 * pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "citylife/ai/BrainConfig.h"
#include "citylife/citizens/UnitSpawnConfig.h"
#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/movement/IUnitMoveController.h"
#include "units/stats/IUnitStats.h"
#include "units/teams/TeamConfig.h"

namespace Testing {
namespace {

using Engine::AssetDatabase;
using Engine::Quaternion;
using Engine::Vector3;
using MainProject::InGameContext;
using MainProject::UnitSpawnConfig;
using MainProject::UnitPart::IUnit;
using MainProject::UnitPart::SpeedData;

class UnitSpawnConfigTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        content.Write("units/teams/Citizens", R"({"type": "TeamConfig"})");
        content.Write("units/teams/Police", R"({"type": "TeamConfig"})");
        content.Write("ai/Walker", R"({"type": "BrainConfig"})");
        content.Write("tags/Citizen", R"({"type": "ObjectTag"})");
        content.Write("tags/Wanderer", R"({"type": "ObjectTag"})");
        // The tests lean on these numbers: normal speed 2, run speed 5 and the Citizens team are
        // what a unit keeps when its config says nothing about them.
        content.Write("templates/Walker", R"({"type": "Template", "root": {"name": "Walker",
            "components": [{"type": "Rigidbody", "Mass": 70, "Constraints": 112},
                           {"type": "BaseUnitInputProvider"},
                           {"type": "UnitMoveController", "defaultSpeedData": {"NormalSpeed": 2, "RunSpeed": 5}},
                           {"type": "UnitHealth", "defaultMaxHealth": 60},
                           {"type": "UnitObject", "defaultTeam": "units/teams/Citizens"}]}})");
        InGameContext::Current = std::make_unique<InGameContext>();
    }

    // Writes the JSON under one fixed path and loads it from there. The path's last part, Test, is
    // the name that the error message in the last test expects.
    const UnitSpawnConfig& Config(const std::string& json) {
        content.Write("units/spawn/Test", json);
        const UnitSpawnConfig* config = AssetDatabase::Load<UnitSpawnConfig>("units/spawn/Test");
        EXPECT_NE(config, nullptr);
        return *config;
    }

    ContentFolder content;
};

TEST_F(UnitSpawnConfigTest, ABareConfigTakesTheTemplatesUnitFromThePoolAtThePose) {
    const UnitSpawnConfig& config =
        Config(R"({"type": "UnitSpawnConfig", "CitizenTemplate": "templates/Walker"})");
    // A yaw of 90 degrees turns the forward axis from (0, 0, 1) to (1, 0, 0), which is what the
    // check on Forward() below expects.
    IUnit* unit = config.SpawnOne({3, 0, -4}, Quaternion::Euler(0, 90, 0));

    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->IsAvailable());
    EXPECT_EQ(unit->transform().Position(), Vector3(3, 0, -4));
    EXPECT_EQ(unit->transform().Forward(), Vector3(1, 0, 0));
    EXPECT_EQ(unit->Team(), AssetDatabase::Load<MainProject::TeamConfig>("units/teams/Citizens"));
    EXPECT_EQ(unit->CurrentBrain(), nullptr);
    // The config has no SpeedData, so the template's 2 must come through unchanged.
    EXPECT_FLOAT_EQ(unit->UnitMoveController()->CurrentSpeedData().NormalSpeed, 2.0f);
    EXPECT_TRUE(InGameContext::Current->ObjectsPool->Contains(&unit->sceneObject()));
}

TEST_F(UnitSpawnConfigTest, TheConfigGivesBrainSpeedsTeamAndTags) {
    const UnitSpawnConfig& config =
        Config(R"({"type": "UnitSpawnConfig", "CitizenTemplate": "templates/Walker",
        "BrainConfig": "ai/Walker", "SpeedData": {"NormalSpeed": 3, "RunSpeed": 7},
        "DefaultTeam": "units/teams/Police", "addTags": ["tags/Citizen", "tags/Wanderer"]})");
    IUnit* unit = config.SpawnOne({}, Quaternion::Identity());

    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->CurrentBrain(), AssetDatabase::Load<MainProject::BrainConfig>("ai/Walker"));
    // Both speeds differ from the template's 2 and 5, and Police differs from its Citizens, so
    // values left over from the template would fail these checks.
    const SpeedData speeds = unit->UnitMoveController()->CurrentSpeedData();
    EXPECT_FLOAT_EQ(speeds.NormalSpeed, 3.0f);
    EXPECT_FLOAT_EQ(speeds.RunSpeed, 7.0f);
    EXPECT_EQ(unit->Team(), AssetDatabase::Load<MainProject::TeamConfig>("units/teams/Police"));
    // Tags are looked up in the context's registry with the unit as the key, not on the unit
    // itself.
    MainProject::InGameContainer& registry = *InGameContext::Current->Container;
    EXPECT_TRUE(registry.HasTag(unit, AssetDatabase::Load<MainProject::ObjectTag>("tags/Citizen")));
    EXPECT_TRUE(registry.HasTag(unit, AssetDatabase::Load<MainProject::ObjectTag>("tags/Wanderer")));
}

TEST_F(UnitSpawnConfigTest, TheRandomFactorVariesEachSpeedOnItsOwnWithinItsBand) {
    const UnitSpawnConfig& config =
        Config(R"({"type": "UnitSpawnConfig", "CitizenTemplate": "templates/Walker",
        "speedRandomFactor": 0.25})");
    bool differentFactors = false;
    // A factor of 0.25 lets normal speed range from 1.5 to 2.5 and run speed from 3.75 to 6.25.
    // The draws are random, so the band is checked on 20 units.
    for (int i = 0; i < 20; ++i) {
        const SpeedData speeds =
            config.SpawnOne({}, Quaternion::Identity())->UnitMoveController()->CurrentSpeedData();
        EXPECT_GE(speeds.NormalSpeed, 2.0f * 0.75f);
        EXPECT_LE(speeds.NormalSpeed, 2.0f * 1.25f);
        EXPECT_GE(speeds.RunSpeed, 5.0f * 0.75f);
        EXPECT_LE(speeds.RunSpeed, 5.0f * 1.25f);
        // Dividing by the template's speed gives back the factor that was drawn. Speeds of 2.2 and
        // 4.5 would mean 1.1 and 0.9, so two separate draws; a single shared draw would give equal
        // quotients, apart from rounding well below 1e-3. One unit with differing factors is
        // enough.
        differentFactors |= std::abs(speeds.NormalSpeed / 2.0f - speeds.RunSpeed / 5.0f) > 1e-3f;
    }
    EXPECT_TRUE(differentFactors);
}

TEST_F(UnitSpawnConfigTest, OnlyTheSwitchedOnMoodRecordIsApplied) {
    // This template carries mood stats, with pleasure at 4 and fear at 1 before the config is
    // applied.
    content.Write("templates/Calm", R"({"type": "Template", "root": {"name": "Calm",
        "components": [{"type": "UnitHealth", "defaultMaxHealth": 60},
                       {"type": "UnitStatsCitizen", "currentPleasure": 4, "currentFear": 1}, {"type": "UnitObject"}]}})");
    // The pleasure record holds 50 but is switched off, so pleasure must stay at 4. The fear
    // record is switched on with no random offset, so fear must go from 1 to exactly 6. The two
    // records name their switch and base value differently.
    const UnitSpawnConfig& config = Config(R"({"type": "UnitSpawnConfig", "CitizenTemplate": "templates/Calm",
        "PleasureData": {"UseCustomPleasure": false, "BasePleasureValue": 50},
        "FearData": {"UseCustom": true, "BaseValue": 6, "RandomOffset": 0}})");
    IUnit* unit = config.SpawnOne({}, Quaternion::Identity());

    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->Stats(), nullptr);
    EXPECT_FLOAT_EQ(unit->Stats()->CurrentFear(), 6.0f);
    EXPECT_FLOAT_EQ(unit->Stats()->CurrentPleasure(), 4.0f);
}

TEST_F(UnitSpawnConfigTest, ATemplateWithoutAUnitIsReportedAndGivenBack) {
    content.Write("templates/Crate", R"({"type": "Template", "root": {"name": "Crate", "components": []}})");
    const UnitSpawnConfig& config =
        Config(R"({"type": "UnitSpawnConfig", "CitizenTemplate": "templates/Crate"})");

    // A template that loads but holds no unit gives a null result and a single logged error.
    EXPECT_EQ(config.SpawnOne({}, Quaternion::Identity()), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "UnitSpawnConfig Test: the template has no unit");
}

}  // namespace
}  // namespace Testing
