/*
 * Checks how a house between the camera and the player turns see-through and comes back. The first
 * tests call SetAlphaState on the fading component directly and follow its alpha and its
 * renderers' materials; the later ones give a controller a target and let its ray checks decide
 * which houses fade. They share a fixture that puts its own config in the global Game::GameConfig
 * before anything is built. The tests move time through Step, so the frame counts are part of what
 * is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "frame/Game.h"
#include "frame/GameConfig.h"
#include "levelscript/camera/AlphaChangeableMaterialObject.h"
#include "levelscript/camera/AlphaOverlappingConfig.h"
#include "levelscript/camera/AlphaOverlappingController.h"
#include "levelscript/camera/UnitAlphaOverlappedTarget.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

using MainProject::AlphaChangeableMaterialObject;
using MainProject::AlphaOverlappingController;
using MainProject::UnitAlphaOverlappedTarget;

// A main camera at (0, 10, -10) looking at a player at the origin; a house of walls and a roof stands
// half-way between them. The walls and the roof share the wall material; the roof adds a tile one.
class SeeThrough : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        wallMaterial.SetColor("_BaseColor", {0.8f, 0.6f, 0.4f, 1});
        roofMaterial.SetColor("_BaseColor", {0.5f, 0.1f, 0.1f, 1});
        alphaConfig.AlphaLayerMask = Engine::Physics::ALL_LAYERS;
        gameConfig.AlphaOverlappingConfig = &alphaConfig;
        // The global is about to point at a member of this fixture, so the old value is kept for
        // TearDown; left in place, the pointer would dangle once the fixture is gone.
        previous = Game::GameConfig;
        Game::GameConfig = &gameConfig;
        Engine::SceneObject& camera = Make("Main Camera");
        camera.GetTransform().SetPosition({0, 10, -10});
        camera.AddComponent<Engine::Camera>().IsMain = true;
    }

    void TearDown() override {
        // The base goes first, so whatever it runs while clearing the world still finds the test
        // config behind the global.
        TestWorld::TearDown();
        Game::GameConfig = previous;
    }

    Engine::MeshRenderer& Part(Engine::SceneObject& parent, const char* name, Engine::Vector3 localPosition,
                               std::vector<const Engine::Material*> materials, bool collider) {
        Engine::SceneObject& part = Make(name, &parent);
        part.GetTransform().SetLocalPosition(localPosition);
        if (collider) {
            // With the house at (0, 5, -5) this box reaches from y 3 to y 7. The line from the
            // camera to the player crosses its middle plane at y 5 and the line to the head at y
            // 5.75, so both hit.
            part.AddComponent<Engine::BoxCollider>().Size = {4, 4, 1};
        }
        auto& renderer = part.AddComponent<Engine::MeshRenderer>();
        renderer.SharedMaterials = std::move(materials);
        return renderer;
    }

    /// A house at `position` with its fade on the root and its shapes on the parts.
    AlphaChangeableMaterialObject& House(const char* name, Engine::Vector3 position) {
        Engine::SceneObject& house = Make(name);
        house.GetTransform().SetPosition(position);
        // Each call overwrites walls and roof, so a test that needs the parts of two houses must
        // copy the first pair before it builds the second. Only the walls get a collider, so a ray
        // can find the house through them alone.
        walls = &Part(house, "Walls", {}, {&wallMaterial}, true);
        roof = &Part(house, "Roof", {0, 2.5f, 0}, {&wallMaterial, &roofMaterial}, false);
        return house.AddComponent<AlphaChangeableMaterialObject>();
    }

    UnitAlphaOverlappedTarget& Player() {
        Engine::SceneObject& player = Make("Player");
        Engine::SceneObject& head = Make("Head", &player);
        head.GetTransform().SetLocalPosition({0, 1.5f, 0});
        auto& target = player.AddComponent<UnitAlphaOverlappedTarget>();
        target.SetRaycastTargets({&player, &head});
        return target;
    }

    AlphaOverlappingController& Controller() {
        return Make("[See-through]").AddComponent<AlphaOverlappingController>();
    }

    /// Steps until the alpha stops changing; how many times it changed.
    int FadeSteps(const AlphaChangeableMaterialObject& house, std::vector<float>& alphas) {
        int steps = 0;
        int still = 0;
        float last = house.CurrentAlpha();
        // Alpha moves about once in three frames, so ten frames without a change are well past the
        // gap between two steps and mean the fade is over.
        while (still < 10) {
            Step();
            if (house.CurrentAlpha() != last) {
                last = house.CurrentAlpha();
                alphas.push_back(last);
                ++steps;
                still = 0;
            } else {
                ++still;
            }
        }
        return steps;
    }

    // Renderers hold plain pointers to these two, so they have to outlive the world; as fixture
    // members they are destroyed only after TearDown.
    Engine::Material wallMaterial;
    Engine::Material roofMaterial;
    Engine::MeshRenderer* walls = nullptr;
    Engine::MeshRenderer* roof = nullptr;
    MainProject::AlphaOverlappingConfig alphaConfig;
    GameConfig gameConfig;
    const GameConfig* previous = nullptr;
};

TEST_F(SeeThrough, AFadeTakesEightStepsDownToTheLowAlphaAndEightBackThenTheOwnMaterialsReturn) {
    AlphaChangeableMaterialObject& house = House("House", {0, 5, -5});
    Step();

    house.SetAlphaState(true);
    // The swap happens inside SetAlphaState, with no frame in between, so the copy can be
    // inspected at once.
    ASSERT_EQ(walls->SharedMaterials.size(), 1u);
    const Engine::Material& faded = *walls->SharedMaterials[0];
    EXPECT_NE(&faded, &wallMaterial);
    EXPECT_EQ(faded.RenderQueue(), Engine::Material::QUEUE_TRANSPARENT);
    EXPECT_EQ(faded.GetInt("_ScrBlend"), 5);
    EXPECT_EQ(faded.GetInt("_DstBlend"), 10);
    EXPECT_EQ(faded.GetInt("_ZWrite"), 1);
    EXPECT_EQ(faded.GetInt("_Surface"), 1);
    EXPECT_FALSE(faded.GetShaderPassEnabled("DepthOnly"));
    EXPECT_FALSE(faded.GetShaderPassEnabled("SHADOWCASTER"));
    EXPECT_EQ(faded.GetTag("RenderType"), "Transparent");
    EXPECT_TRUE(faded.IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT"));
    EXPECT_TRUE(faded.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(faded.GetFloat("_OutlineScale"), 0);
    EXPECT_EQ(wallMaterial.RenderQueue(), Engine::Material::QUEUE_GEOMETRY)
        << "the shared asset is untouched";

    std::vector<float> down;
    EXPECT_EQ(FadeSteps(house, down), 8);
    // The exact comparison demands that the last step land on 0.2f itself, not merely near it, as
    // repeated float subtraction of 0.1 could.
    EXPECT_EQ(house.CurrentAlpha(), 0.2f);
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    const Engine::Color color = faded.GetColor("_BaseColor");
    EXPECT_EQ(color.a, 0.2f);
    EXPECT_EQ(color.r, 0.8f) << "the recorded colour keeps its hue";

    house.SetAlphaState(false);
    EXPECT_EQ(walls->SharedMaterials[0], &faded) << "transparent until the fade up completes";
    std::vector<float> up;
    EXPECT_EQ(FadeSteps(house, up), 8);
    EXPECT_EQ(house.CurrentAlpha(), 1.0f);
    // Pointers are compared: the renderers must hold the original assets again, in their first
    // order, not opaque copies of them.
    EXPECT_EQ(walls->SharedMaterials, std::vector<const Engine::Material*>{&wallMaterial});
    EXPECT_EQ(roof->SharedMaterials, (std::vector<const Engine::Material*>{&wallMaterial, &roofMaterial}));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(SeeThrough, EveryObjectMakesOneTransparentCopyPerSharedMaterialAndAStoppedFadeGoesOnFromWhereItStood) {
    AlphaChangeableMaterialObject& house = House("House", {0, 5, -5});
    Engine::MeshRenderer* firstWalls = walls;
    Engine::MeshRenderer* firstRoof = roof;
    House("OtherHouse", {20, 0, 0}).SetAlphaState(true);
    house.SetAlphaState(true);

    EXPECT_EQ(firstWalls->SharedMaterials[0], firstRoof->SharedMaterials[0]) << "one copy of the shared wall";
    EXPECT_NE(firstRoof->SharedMaterials[1], firstRoof->SharedMaterials[0]);
    EXPECT_NE(firstWalls->SharedMaterials[0], walls->SharedMaterials[0]) << "each object owns its copies";

    Step(9);  // three steps: 0.7
    EXPECT_NEAR(house.CurrentAlpha(), 0.7f, 1e-5f);
    house.SetAlphaState(false);
    std::vector<float> up;
    // From 0.7 the way back is 0.8, 0.9, 1.0. A fade that restarted at the low alpha would need
    // eight steps.
    EXPECT_EQ(FadeSteps(house, up), 3);
    EXPECT_NEAR(up.front(), 0.8f, 1e-5f);
}

TEST_F(SeeThrough, AnOccluderWithoutRenderersLogsItsNameOnceAndNeverFades) {
    auto& bare = Make("BareProp").AddComponent<AlphaChangeableMaterialObject>();
    bare.SetAlphaState(true);
    bare.SetAlphaState(false);
    bare.SetAlphaState(true);
    // Thirty frames would be enough for a complete fade of eight steps at three frames each, so an
    // alpha still at 1 shows that none began.
    Step(30);
    EXPECT_EQ(bare.CurrentAlpha(), 1.0f);
    // Exactly one entry is allowed: the second request to fade must not log again.
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Didn't set renderes for gameobject = BareProp"));
}

TEST_F(SeeThrough, TheControllerFadesWhatHidesThePlayerOnceAndFadesItBackWhenItNoLongerDoes) {
    AlphaChangeableMaterialObject& house = House("House", {0, 5, -5});
    House("AsideHouse", {20, 5, -5});
    UnitAlphaOverlappedTarget& player = Player();
    AlphaOverlappingController& controller = Controller();
    Step();
    EXPECT_FALSE(controller.IsEnabled()) << "no target, no checks";

    controller.SetNewTarget(&player);
    EXPECT_TRUE(controller.IsEnabled());
    // There was no Step since SetNewTarget, so that call has already run a check by itself. The
    // house 20 units aside must not be listed.
    ASSERT_EQ(controller.ActiveObjects().size(), 1u) << "both rays meet the house: it turns once";
    EXPECT_EQ(controller.ActiveObjects()[0].Get(), &house);
    Step(30);
    EXPECT_EQ(house.CurrentAlpha(), 0.2f);

    // Out of the line of sight: the next check (0.3 s) fades it back.
    house.GetTransform().SetPosition({-20, 5, -5});
    // Twenty frames of 1/60 s are about 0.33 s, just over one check interval. The 40 frames after
    // that cover a fade up of about 24.
    Step(20);
    EXPECT_TRUE(controller.ActiveObjects().empty());
    Step(40);
    EXPECT_EQ(house.CurrentAlpha(), 1.0f);

    // During a pause no check happens.
    house.GetTransform().SetPosition({0, 5, -5});
    Step();
    Engine::Time::SetTimeScale(0);
    // Sixty frames would hold three checks at normal speed; the list stays empty because the
    // interval runs on scaled time.
    Step(60);
    EXPECT_TRUE(controller.ActiveObjects().empty());
    Engine::Time::SetTimeScale(1);
    Step(20);
    EXPECT_EQ(controller.ActiveObjects().size(), 1u);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(SeeThrough, DestroyedOrPooledOccludersAndTargetsLeaveTheLists) {
    AlphaChangeableMaterialObject& house = House("House", {0, 5, -5});
    Engine::MeshRenderer* houseWalls = walls;
    UnitAlphaOverlappedTarget& player = Player();
    AlphaOverlappingController& controller = Controller();
    Step();
    controller.SetNewTarget(&player);
    Step(30);

    // Pooled: it comes back opaque and the next check drops it.
    house.GetObject().SetActive(false);
    // Read without a Step in between: switching the object off must restore alpha and materials at
    // once, not by a fade.
    EXPECT_EQ(house.CurrentAlpha(), 1.0f);
    EXPECT_EQ(houseWalls->SharedMaterials, std::vector<const Engine::Material*>{&wallMaterial});
    Step(20);
    EXPECT_TRUE(controller.ActiveObjects().empty());

    house.GetObject().SetActive(true);
    Step(20);
    ASSERT_EQ(controller.ActiveObjects().size(), 1u);
    // The house reference must not be used from here on; the test asks only the controller, whose
    // next check has to drop the entry.
    Engine::SceneObject::Destroy(house.GetObject());
    Step(20);
    EXPECT_TRUE(controller.ActiveObjects().empty());

    // A target that is gone switches the controller off and gives every faded house back.
    AlphaChangeableMaterialObject& second = House("SecondHouse", {0, 5, -5});
    Step(20);
    ASSERT_EQ(controller.ActiveObjects().size(), 1u);
    // The player goes while a house is still listed. The next check has to notice that, and the 40
    // frames further down let the released house finish its fade up.
    Engine::SceneObject::Destroy(player.GetObject());
    Step(20);
    EXPECT_FALSE(controller.IsEnabled());
    EXPECT_TRUE(controller.ActiveObjects().empty());
    Step(40);
    EXPECT_EQ(second.CurrentAlpha(), 1.0f);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
