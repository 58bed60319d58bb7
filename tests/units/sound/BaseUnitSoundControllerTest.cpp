/*
 * Runs a pooled unit with health, a fake mover and the sound controller, and checks which sounds
 * start and on which side. The unit's own sounds are read from its receiver, while sounds asked of
 * the level end up in a recorder that replaces the real player. The fixture writes the assets
 * first, then adds the recorder, then builds the level context, which has to find the recorder
 * already there. The tests change health or ground contact and compare what plays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventReceiver.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/FakeLocomotion.h"
#include "support/TestWorld.h"
#include "units/UnitObject.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"
#include "units/sound/BaseUnitSoundController.h"

namespace {

using MainProject::InGameContext;
using MainProject::InGameObjectIdProxy;
using MainProject::WorldSoundsController;
using MainProject::UnitPart::BaseUnitSoundController;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::UnitHealth;
using SoundPart::SoundEventConfig;

/// Notes the world sounds asked of the level instead of playing them.
class RecordingWorldSounds : public WorldSoundsController {
public:
    // The event is kept as a pointer, so a test compares it with the asset it loaded and not with
    // the asset's contents.
    struct Played {
        const SoundEventConfig* soundEvent;
        Engine::Vector3 point;
    };
    // Does not call the base class, so a request makes no sound and only leaves one entry, in
    // order of arrival.
    void InvokeWorldSound(const SoundEventConfig* soundEvent, Engine::Vector3 point) override {
        played.push_back({soundEvent, point});
    }
    std::vector<Played> played;
};

class BaseUnitSoundControllerTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // A real clip, so an event stays the active one of its channel while it plays.
        std::filesystem::create_directories(content.Root() / "sounds");
        std::filesystem::copy_file(std::filesystem::path(TOWNHOLD_CONTENT_DIR) / "sounds/combat/Hit1.wav",
                                   content.Root() / "sounds/Tone.wav");
        // The three events share one clip but are separate assets, so the checks tell them apart
        // by address and never by what is heard.
        for (const char* name : {"sounds/Hit", "sounds/Land", "sounds/Death"}) {
            content.Write(name, R"({"type": "SoundEventConfig", "ClipSets": [
                {"PlayType": 0, "OrderType": 0, "Clips": ["sounds/Tone"]}]})");
        }
        // The sound controller hears health changes before the unit dies of them, so a wrong hit
        // sound on a killing blow would still be seen playing.
        content.Write("templates/Unit", R"({"type": "Template", "root": {"name": "Unit", "components": [
            {"type": "FakeLocomotionComponent"},
            {"type": "UnitHealth", "defaultMaxHealth": 100},
            {"type": "BaseUnitSoundController", "hitSound": "sounds/Hit", "groundingSound": "sounds/Land",
             "deathSound": "sounds/Death"},
            {"type": "UnitObject"}]}})");
        hit = Engine::AssetDatabase::Load<SoundEventConfig>("sounds/Hit");
        land = Engine::AssetDatabase::Load<SoundEventConfig>("sounds/Land");
        death = Engine::AssetDatabase::Load<SoundEventConfig>("sounds/Death");
        ASSERT_NE(hit, nullptr);
        // The pointer is borrowed: the component belongs to its scene object and the fixture never
        // deletes it.
        worldSounds = &Make("WorldSounds").AddComponent<RecordingWorldSounds>();
        InGameContext::Current = std::make_unique<InGameContext>();
        // If the context held another controller, death sounds would go there and the tests would
        // look at a list that stays empty.
        ASSERT_EQ(InGameContext::Current->WorldSoundsController, worldSounds);
    }

    // The context is static and would outlive the test, so it goes first, before the base class
    // takes down the world it was built in.
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    // Needs the context from SetUp, because the unit comes from the level's pool. The position is
    // handed to Pop, which lets a test predict the point of a death sound.
    Engine::SceneObject& Spawn(Engine::Vector3 position = {}) {
        const auto* unit = Engine::AssetDatabase::Load<Engine::Template>("templates/Unit");
        return *InGameContext::Current->ObjectsPool->Pop(unit, position, Engine::Quaternion::Identity());
    }

    static SoundPart::SoundEventReceiver& ReceiverOf(Engine::SceneObject& unit) {
        return *unit.GetComponent<BaseUnitSoundController>()->SoundEventReceiver();
    }

    Testing::ContentFolder content;
    const SoundEventConfig* hit = nullptr;
    const SoundEventConfig* land = nullptr;
    const SoundEventConfig* death = nullptr;
    RecordingWorldSounds* worldSounds = nullptr;
};

// The choice depends on whether the unit survives, not on the health lost: 500 damage against 100
// health is a hit sound under protection and a death sound without it.
TEST_F(BaseUnitSoundControllerTest, HitsSoundWhileTheUnitLivesAndADeathSoundsFromTheSpot) {
    enum class Change { Damage, Heal };
    struct Case {
        const char* name;
        bool protectDeath;
        Change change;
        float amount;
        bool hitPlays;
        bool deathPlays;
    };
    const Case cases[] = {
        {"plain hit", false, Change::Damage, 10, true, false},
        {"protected hit that takes nothing", true, Change::Damage, 500, true, false},
        {"killing hit", false, Change::Damage, 500, false, true},
        {"heal", false, Change::Heal, 10, false, false},
    };
    // Each case on a unit of its own: the killed one is the only one that goes back to the pool.
    for (const Case& c : cases) {
        // The recorder is shared by all cases. Without this, the heal case would still count the
        // death sound of the killing hit before it.
        worldSounds->played.clear();
        Engine::SceneObject& unit = Spawn({3, 0, 4});
        UnitHealth& health = *unit.GetComponent<UnitHealth>();
        health.SetPlotProtection(c.protectDeath);
        if (c.change == Change::Damage) {
            HealthExtensions::DoDamage(&health, c.amount, InGameObjectIdProxy());
        } else {
            HealthExtensions::DoHeal(&health, c.amount, InGameObjectIdProxy());
        }

        // The killed unit is already back in the pool here, so this read relies on the pooled
        // object still existing.
        EXPECT_EQ(ReceiverOf(unit).IsPlay(hit), c.hitPlays) << c.name;
        EXPECT_FALSE(ReceiverOf(unit).IsPlay(death)) << c.name << ": never on the unit's own receiver";
        // Has to stop the test on a mismatch, since the lines below index the first entry.
        ASSERT_EQ(worldSounds->played.size(), c.deathPlays ? 1u : 0u) << c.name;
        if (c.deathPlays) {
            EXPECT_EQ(worldSounds->played[0].soundEvent, death);
            EXPECT_EQ(worldSounds->played[0].point, Engine::Vector3(3, 0, 4));
        }
    }
}

// Brackets the limit from both sides without testing the exact half second. No frame is stepped
// between touching ground and the check, so the sound has to start within the ground change
// itself.
TEST_F(BaseUnitSoundControllerTest, OnlyAFallLongerThanHalfASecondSoundsOnLanding) {
    struct Case {
        int framesInAir;  // of 1/60 s
        bool plays;
    };
    const Case cases[] = {{24, false}, {36, true}};  // 0.4 s and 0.6 s
    for (const Case& c : cases) {
        // A new unit for each case keeps the ground state and the sounds of the earlier one out of
        // the result.
        Engine::SceneObject& unit = Spawn();
        auto& mover = *unit.GetComponent<Testing::FakeLocomotionComponent>();
        Step(60);  // well past the start of the clock, so a landing is not measured from time 0
        mover.SetOnGround(false);
        Step(c.framesInAir);
        mover.SetOnGround(true);
        EXPECT_EQ(ReceiverOf(unit).IsPlay(land), c.plays) << c.framesInAir;
    }
}

}  // namespace
