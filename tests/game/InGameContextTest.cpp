/*
 * Checks how a level's context gathers its services when it is constructed: it takes what the
 * scene holds, makes many of the missing ones, and leaves others empty. The first fixture is a
 * nearly bare scene with small content files, so each test can add, hide or destroy one thing
 * before or after building the context and see what changes. The second launches the shipped game
 * and steps it until the first level is running. Errors are checked as well, because a missing
 * service must not by itself produce one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "citylife/ai/AiController.h"
#include "economy/flights/ItemFlyController.h"
#include "frame/context/InGameContext.h"
#include "frame/inventory/UserInventoryController.h"
#include "frame/objects/PauseController.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/pools/ParticlesPool.h"
#include "frame/shakes/BaseShakeConfig.h"
#include "levelscript/camera/CameraReport.h"
#include "levelscript/camera/ShakeableCamera.h"
#include "levelscript/finish/FinishControllerBase.h"
#include "levelscript/hud/UiInGame.h"
#include "levelscript/sounds/AudioListenerController.h"
#include "levelscript/sounds/SoundAmbientController.h"
#include "levelscript/sounds/WorldSoundsController.h"
#include "platform/core/Find.h"
#include "platform/core/LaunchHooks.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/ShippedContentWorld.h"
#include "support/TestWorld.h"
#include "tests/frame/context/LevelTestSupport.h"
#include "units/weapons/WeaponConfig.h"

namespace {

using MainProject::InGameContext;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A finish kind of its own, as the enemy-count and fire finishes are.
class EnemyCountFinish : public MainProject::FinishControllerBase {};

// A level scene with what every level must hold (the main camera and the HUD root) and a default
// ambient sound of the game. Nothing else: every other service is missing.
class FrameInGameContext : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The root's name in this template, "Ambient", is how the created object shows up in the
        // list of made roots.
        content.Write("resources/AmbientController-Default", R"({"type": "Template",
            "root": {"name": "Ambient", "components": [{"type": "SoundAmbientController"}]}})");
        content.Write("weapons/Bat", R"({"type": "WeaponHandsConfig"})");
        content.Write("resources/GameConfig", R"({"type": "GameConfig", "AllUnitWeapons": ["weapons/Bat"]})");
        // The config and the weapon it lists must be written before this call. A null config fails
        // the setup, and the test body is then not run.
        ASSERT_NE(LevelTesting::UseGameConfig(), nullptr);

        camera = &Make("Main Camera").AddComponent<Engine::Camera>();
        camera->IsMain = true;
        hud = &Make("UiInGame").AddComponent<MainProject::UiPart::UiInGame>();
        // Taken after the camera and the HUD are made, so that neither counts as created by the
        // context.
        placed = scene->RootObjects().size();
    }

    // The names of the root objects made since the scene was set up, in the order they were made.
    std::vector<std::string> MadeRoots() const {
        std::vector<std::string> names;
        const auto& roots = scene->RootObjects();
        // Root objects are told apart by position alone. This works while new roots are appended
        // and no earlier root is removed; a test that adds its own roots takes the count again if
        // it wants them left out.
        for (size_t i = placed; i < roots.size(); ++i) {
            names.push_back(roots[i]->Name());
        }
        return names;
    }

    Testing::ContentFolder content;
    LevelTesting::TemporarySettings settings;
    Engine::Camera* camera = nullptr;
    MainProject::UiPart::UiInGame* hud = nullptr;
    size_t placed = 0;
};

TEST_F(FrameInGameContext, MissingServicesAreMadeOnTheSpotInTheOrderOfTheLevelStart) {
    InGameContext context;

    // The match is exact in names, number and order, so a new service or a swapped step in the
    // context's construction has to be entered here. The ambient sound comes last and has no
    // suffix, since it is built from the template.
    EXPECT_THAT(
        MadeRoots(),
        ElementsAre("[ObjectsPool] (Auto created)", "[ParticlesPool] (Auto created)",
                    "[UserUnitController] (Auto created)", "[UserInputController] (Auto created)",
                    "[InteractionController] (Auto created)", "[FinishControllerBase] (Auto created)",
                    "[AiController] (Auto created)", "[CitizensManager] (Auto created)",
                    "[DistrictsManager] (Auto created)", "[TrafficManager] (Auto created)",
                    "[FlammableController] (Auto created)", "[AlphaOverlappingController] (Auto created)",
                    "[BreakedObjectController] (Auto created)", "[ArrowController] (Auto created)",
                    "[PauseController] (Auto created)", "[CollisionSoundsController] (Auto created)",
                    "[WantedObjectsController] (Auto created)", "[SavesController] (Auto created)",
                    "[CurrencyGenerator] (Auto created)", "[BaseController] (Auto created)", "Ambient"));
    // Making a service on the spot is normal and logs no error.
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FrameInGameContext, EveryFieldIsFilledAndTheCreatedServicesAreOwned) {
    InGameContext context;

    // None of these has an entry in the list of made roots above, so they exist without a root
    // object of their own.
    EXPECT_NE(context.StateController, nullptr);
    EXPECT_NE(context.Container, nullptr);
    EXPECT_NE(context.WorldEventsController, nullptr);
    EXPECT_NE(context.ProjectilesController, nullptr);
    EXPECT_NE(context.EmojiController, nullptr);
    EXPECT_NE(context.QuestsController, nullptr);
    EXPECT_NE(context.MiningObjectsController(), nullptr);
    EXPECT_NE(context.InventoryController(), nullptr);
    // The services have unrelated types, and a braced list needs one common type, so they are cast
    // to plain pointers just for the null check.
    for (const void* service :
         {static_cast<const void*>(context.UserUnitController),
          static_cast<const void*>(context.UserInputController),
          static_cast<const void*>(context.InteractionController),
          static_cast<const void*>(context.FinishController), static_cast<const void*>(context.AiController),
          static_cast<const void*>(context.CitizensManager),
          static_cast<const void*>(context.DistrictsManager),
          static_cast<const void*>(context.TrafficManager),
          static_cast<const void*>(context.FlammableController),
          static_cast<const void*>(context.AlphaOverlappingController),
          static_cast<const void*>(context.BreakedObjectController),
          static_cast<const void*>(context.ArrowController),
          static_cast<const void*>(context.PauseController),
          static_cast<const void*>(context.WorldSoundsController),
          static_cast<const void*>(context.WantedObjectsController),
          static_cast<const void*>(context.SavesController),
          static_cast<const void*>(context.CurrencyGenerator()),
          static_cast<const void*>(context.BaseController)}) {
        EXPECT_NE(service, nullptr);
    }
    // Comparing with a search of the scene shows that the context holds the very pool that others
    // would find, not a second one.
    EXPECT_EQ(context.ObjectsPool, Engine::Find::FirstObjectOfType<Shared::ObjectsPool>());
    EXPECT_EQ(context.ParticlesPool, Engine::Find::FirstObjectOfType<Shared::ParticlesPool>());
    EXPECT_EQ(context.SoundAmbientController,
              Engine::Find::FirstObjectOfType<MainProject::SoundAmbientController>());
    // The object's name differs from the field's name, and the exact string is what the test
    // relies on.
    EXPECT_EQ(context.WorldSoundsController->GetObject().Name(),
              "[CollisionSoundsController] (Auto created)");
}

TEST_F(FrameInGameContext, TheHudIsInitialisedAndTheMainCameraGetsItsTwoComponents) {
    // Placed on the camera beforehand to show that an existing component is reused: the context
    // must return this one and the scene must still hold just one.
    auto& shake = camera->GetObject().AddComponent<MainProject::ShakeableCamera>();
    hud->GetObject().SetActive(false);  // found all the same

    InGameContext context;

    EXPECT_EQ(context.UiInGame, hud);
    // Nothing in the test initialises the HUD, so building the context must have done it.
    EXPECT_TRUE(hud->IsInitialized());
    EXPECT_EQ(context.ShakeableCamera, &shake);
    ASSERT_NE(context.AudioListenerController, nullptr);
    // The listener was not on the camera before, so the context added it there.
    EXPECT_EQ(&context.AudioListenerController->GetObject(), &camera->GetObject());
    EXPECT_EQ(Engine::Find::ObjectsOfType<MainProject::ShakeableCamera>().size(), 1u);
}

TEST_F(FrameInGameContext, TheMainCameraIsAnEnabledCameraMarkedMainOnAnActiveObject) {
    // The first case meets all three conditions and each of the others breaks exactly one, so a
    // failing case points to the condition that is not being checked.
    struct Case {
        const char* name;
        bool marked;
        bool objectActive;
        bool enabled;
        bool taken;
    };
    // The fixture's own camera would otherwise qualify and be taken in each case, whatever the
    // candidate looks like.
    camera->IsMain = false;
    for (const Case& c :
         {Case{"marked main", true, true, true, true}, Case{"not marked", false, true, true, false},
          Case{"on an inactive object", true, false, true, false},
          Case{"switched off", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& object = Make("Candidate");
        auto& candidate = object.AddComponent<Engine::Camera>();
        candidate.IsMain = c.marked;
        candidate.SetEnabled(c.enabled);
        object.SetActive(c.objectActive);

        InGameContext context;

        EXPECT_EQ(context.ShakeableCamera != nullptr, c.taken);
        // A rejected camera must be left untouched: neither component may be added to it.
        EXPECT_EQ(object.GetComponent<MainProject::ShakeableCamera>() != nullptr, c.taken);
        EXPECT_EQ(object.GetComponent<MainProject::AudioListenerController>() != nullptr, c.taken);
        // The candidate has to be gone before the next case, and the step gives the engine a frame
        // to finish removing it.
        Engine::SceneObject::Destroy(object);
        Step();
    }
}

TEST_F(FrameInGameContext, AFoundServiceDestroyedDuringTheLevelReadsEmpty) {
    InGameContext context;
    // The services are dereferenced below, so a null one must stop the test here.
    ASSERT_NE(context.AiController, nullptr);
    ASSERT_NE(context.ObjectsPool, nullptr);
    ASSERT_NE(context.ShakeableCamera, nullptr);

    Engine::SceneObject::Destroy(context.AiController->GetObject());
    Engine::SceneObject::Destroy(context.ObjectsPool->GetObject());
    // Destroying the camera's object takes both the shaker and the listener with it, since they
    // are components of that object.
    Engine::SceneObject::Destroy(camera->GetObject());
    Step();

    // The context itself is not told about the destruction. Its fields turn null on their own
    // instead of pointing at dead objects, so code that keeps the context for a whole level must
    // test a field each time it uses it.
    EXPECT_EQ(context.AiController, nullptr);
    EXPECT_EQ(context.ObjectsPool, nullptr);
    EXPECT_EQ(context.ShakeableCamera, nullptr);
    EXPECT_EQ(context.AudioListenerController, nullptr);
    EXPECT_NE(context.UiInGame, nullptr) << "what was not destroyed stays";
}

TEST_F(FrameInGameContext, TheFinishOfTheSceneIsFoundWhateverItsKind) {
    // The component is of a derived class, while the context looks for the base class.
    auto& finish = Make("Finish").AddComponent<EnemyCountFinish>();
    placed = scene->RootObjects().size();

    InGameContext context;

    EXPECT_EQ(context.FinishController, &finish);
    // The scene's finish is the only one, so the default finish was not created next to it.
    EXPECT_THAT(Engine::Find::ObjectsOfType<MainProject::FinishControllerBase>(true), ElementsAre(&finish));
}

TEST_F(FrameInGameContext, AServiceOnAnInactiveObjectIsUsedButAPoolThereIsNot) {
    Engine::SceneObject& hidden = Make("Hidden");
    auto& brains = hidden.AddComponent<MainProject::AiController>();
    // Both components sit on the same inactive object, so the different outcomes come from how
    // each is searched for, not from the scene.
    auto& hiddenPool = hidden.AddComponent<Shared::ObjectsPool>();
    hidden.SetActive(false);
    // Counted again so that the hidden object does not appear among the roots made by the context.
    placed = scene->RootObjects().size();

    InGameContext context;

    EXPECT_EQ(context.AiController, &brains);
    EXPECT_NE(context.ObjectsPool, &hiddenPool);
    // The hidden pool is passed over and a fresh one is created in its place.
    EXPECT_EQ(context.ObjectsPool->GetObject().Name(), "[ObjectsPool] (Auto created)");
    const std::vector<std::string> made = MadeRoots();
    // The hidden service was accepted, so no second one may have been created.
    EXPECT_EQ(std::count(made.begin(), made.end(), "[AiController] (Auto created)"), 0);
}

TEST_F(FrameInGameContext, OnlyAnActiveItemFlightServiceIsTaken) {
    Engine::SceneObject& flights = Make("ItemFlyController");
    auto& flyer = flights.AddComponent<MainProject::ItemFlyController>();
    flights.SetActive(false);
    // Unlike most services this one is not created when missing: the accessor returns null while
    // its object is inactive.
    EXPECT_EQ(InGameContext().ItemFlyController(), nullptr);

    flights.SetActive(true);
    // A new context is built after the activation, so this lookup owes nothing to the one before.
    EXPECT_EQ(InGameContext().ItemFlyController(), &flyer);
    // Still one in the scene, so neither context made its own.
    EXPECT_EQ(Engine::Find::ObjectsOfType<MainProject::ItemFlyController>(true).size(), 1u);
}

TEST_F(FrameInGameContext, ALevelWithoutCameraOrHudLeavesThemEmptyWithoutALogLine) {
    Engine::SceneObject::Destroy(camera->GetObject());
    Engine::SceneObject::Destroy(hud->GetObject());
    // Lets the two removals finish before the context searches the scene.
    Step();

    InGameContext context;

    EXPECT_EQ(context.UiInGame, nullptr);
    EXPECT_EQ(context.ShakeableCamera, nullptr);
    EXPECT_EQ(context.AudioListenerController, nullptr);
    // Both absences are accepted quietly; callers have to check the fields for null.
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FrameInGameContext, WithoutADefaultAmbientTheAmbientStaysEmpty) {
    // The file on disk carries the .json ending, though the template was written under a name
    // without it.
    std::filesystem::remove(content.Root() / "resources/AmbientController-Default.json");
    // Drops loaded assets, so a template already in memory cannot stand in for the deleted file.
    Engine::AssetDatabase::Clear();

    InGameContext context;

    EXPECT_EQ(context.SoundAmbientController, nullptr);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FrameInGameContext, TheInventoryReadsTheStoredWeaponsAtOnce) {
    // Both settings must be in the store before the context is built, because nothing loads the
    // inventory afterwards.
    Engine::SettingsStore::SetInt("wpnskntck", 1);
    Engine::SettingsStore::SetString("wnssvksd0", "Bat");

    InGameContext context;

    // The list is indexed on the next line, so a wrong size has to end the test here.
    ASSERT_EQ(context.InventoryController()->ActiveWeapons.size(), 1u);
    // The name matches the weapon file written in the setup, which the game config also lists.
    EXPECT_EQ(context.InventoryController()->ActiveWeapons[0].WeaponConfig->Name(), "Bat");
}

// The shipped game launched as the executable launches it: the first scene "Init", which hands over to
// the first level, Town1. The level's objects wake after its context initializer, so its main camera
// has not woken when the context looks for it.
class ShippedLevelContext : public Testing::ShippedContentWorld {
protected:
    void SetUp() override {
        ShippedContentWorld::SetUp();
        // Settings and launch hooks are static, so leftovers from an earlier test are cleared
        // first. The hooks must then run before the first scene loads, as they do in a real
        // launch.
        Engine::SettingsStore::ResetForTests();
        Engine::LaunchHooks::ResetForTests();
        Engine::LaunchHooks::RunAll();
        Engine::SceneManager::LoadScene("Init");
    }
    void TearDown() override {
        // Cleared before the base class takes down its world, in the reverse order of the setup.
        Engine::LaunchHooks::ResetForTests();
        Engine::SettingsStore::ResetForTests();
        ShippedContentWorld::TearDown();
    }

    bool StepUntilLevel(const std::string& level, int maxFrames = 900) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            // The scene's name is not enough, because the context may not be set yet when the
            // scene becomes active. The check comes before the step, so a level that is already
            // running costs no frame.
            if (Engine::SceneManager::ActiveSceneName() == level && InGameContext::Current != nullptr) {
                return true;
            }
            Step();
        }
        // The frame limit turns a launch that never reaches the level into a failed assertion
        // instead of an endless loop.
        return false;
    }
};

TEST_F(ShippedLevelContext, TheFirstLevelsMainCameraGetsTheShakerAndTheListenerAndItsShakesAreReported) {
    // Must pass before the next line, which dereferences the current context.
    ASSERT_TRUE(StepUntilLevel("Town1"));
    const InGameContext& context = *InGameContext::Current;
    const Engine::Camera* main = Engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(context.ShakeableCamera, nullptr);
    ASSERT_NE(context.AudioListenerController, nullptr);
    // Both components have to sit on the object of the camera that the engine reports as main,
    // even though that camera woke after the context was built.
    EXPECT_EQ(&context.ShakeableCamera->GetObject(), &main->GetObject());
    EXPECT_EQ(&context.AudioListenerController->GetObject(), &main->GetObject());
    EXPECT_EQ(Engine::Find::ObjectsOfType<MainProject::ShakeableCamera>(true).size(), 1u);
    EXPECT_NE(context.UiInGame, nullptr);

    const auto* hit = Engine::AssetDatabase::Load<MainProject::BaseShakeConfig>("shakes/HitShake");
    ASSERT_NE(hit, nullptr);
    // The baseline: no shake has been reported during the launch, so the 1 below can come only
    // from the shake started here.
    EXPECT_EQ(MainProject::CameraReportSection()["shakes"], 0);
    // The shake's origin is the camera's own position, so there is no distance between the two
    // when it starts.
    context.ShakeableCamera->StartShake(hit, main->GetTransform().Position());
    // The report is read after 30 frames, which leaves the shake time to run before it is counted.
    Step(30);
    EXPECT_EQ(MainProject::CameraReportSection()["shakes"], 1);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
