/*
 * Checks how heat scorches the materials of a crate and of a lid below it. A scorch factor follows
 * from the heat and blends each authored colour towards a darkened target, on copies of the
 * materials, so that the shared asset keeps its colours. The tests set heat directly and compare
 * the factor, the presence of copies and the resulting colours. They also cover switching the
 * crate off, which gives the authored materials back, and turning the colouring off altogether.
 */
#include <gtest/gtest.h>

#include "platform/data/AssetDatabase.h"
#include "platform/render/Material.h"
#include "units/fire/FireTestWorld.h"
#include "units/fire/FlammableRenderers.h"

namespace FireTesting {
namespace {

using Engine::Color;
using MainProject::FirePart::FlammableRenderers;

class FlammableRenderersTest : public FireTestWorld {
protected:
    // Both renderers are added in the prepare step, before the flammable exists, so that it finds
    // them when it wakes.
    FlammableObject& MakeWoodenCrate(const char* fields = R"({"damage": 0})") {
        return MakeFlammable("Crate", {}, fields, [this](Engine::SceneObject& object) {
            renderer = &AddWood(object);
            // A second renderer below the crate is scorched as well.
            lid = &AddWood(Make("Lid", &object));
        });
    }

    const Engine::Material* Wood() const {
        return Engine::AssetDatabase::Load<Engine::Material>("materials/Wood");
    }

    Engine::MeshRenderer* renderer = nullptr;
    Engine::MeshRenderer* lid = nullptr;
};

TEST_F(FlammableRenderersTest, TheTargetIsThreeQuartersToOpaqueBlackThenHalfGreyed) {
    // (0.8, 0.4, 0.2) darkened is (0.2, 0.1, 0.05), whose grey is 0.125.
    const Color target = FlammableRenderers::Darkened({0.8f, 0.4f, 0.2f, 0.5f});
    // Red is halfway between the darkened 0.2 and the grey 0.125: 0.325 / 2 = 0.1625. Green and
    // blue follow the same way.
    EXPECT_NEAR(target.r, 0.1625f, 1e-5f);
    EXPECT_NEAR(target.g, 0.1125f, 1e-5f);
    EXPECT_NEAR(target.b, 0.0875f, 1e-5f);
    // Alpha goes three quarters of the way to 1, 0.5 + 0.375, and takes no part in the greying.
    EXPECT_NEAR(target.a, 0.875f, 1e-5f);
}

TEST_F(FlammableRenderersTest, TheScorchFollowsTheHeatUpNeverDownAndStopsWhenFull) {
    FlammableObject& crate = MakeWoodenCrate();
    fire->SetPauseFlammableUpdate(true);
    struct Case {
        const char* name;
        float heat;
        float factor;
        bool copies;
    };
    // The factor is (heat - 20) / 80, so 30 gives 0.125 and 60 gives 0.5. A rise is measured from
    // the scorch already applied: 61 would give 0.5125, too small a step over 0.5, while 62 gives
    // 0.525 and is taken. The rows depend on this order.
    const Case cases[] = {
        {"at the hot start nothing is touched", 20, 0, false},
        {"a step below 0.02 is not applied", 21.5f, 0, false},
        {"the first real step makes the copies", 30, 0.125f, true},
        {"halfway between hot start and maximum", 60, 0.5f, true},
        {"cooling keeps the scorch", 0, 0.5f, true},
        {"a small rise over the scorch is skipped", 61, 0.5f, true},
        {"a rise of more than 0.02 is applied", 62, 0.525f, true},
        {"the maximum scorches fully", 100, 1, true},
        {"a full scorch stays", 30, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crate.SetHeatLevel(c.heat);
        ASSERT_NE(crate.Renderers(), nullptr);
        EXPECT_NEAR(crate.Renderers()->Factor(), c.factor, 1e-5f);
        EXPECT_EQ(renderer->HasInstancedMaterials(), c.copies);
        EXPECT_EQ(lid->HasInstancedMaterials(), c.copies);
        const Color authored = Wood()->GetColor("_BaseColor");
        // The blend starts from the authored colour, not from the last scorched one; otherwise
        // repeated steps would darken the wood further than the factor says.
        const Color expected = authored + (FlammableRenderers::Darkened(authored) - authored) * c.factor;
        EXPECT_EQ(renderer->EffectiveMaterials()[0]->GetColor("_BaseColor"), expected);
        EXPECT_EQ(lid->EffectiveMaterials()[0]->GetColor("_BaseColor"), expected);
    }
}

TEST_F(FlammableRenderersTest, OnlyTheColoursTheMaterialHasAreChanged) {
    FlammableObject& crate = MakeWoodenCrate();
    crate.SetHeatLevel(100);
    const Engine::Material* copy = renderer->EffectiveMaterials()[0];
    // The wooden material lacks this colour, and scorching must not add it to the copy.
    EXPECT_FALSE(copy->HasProperty("_ColorDim"));
    // Black stays black here, so the change shows in the alpha alone, from 0.5 to 0.875.
    EXPECT_EQ(copy->GetColor("_OutlineColor"), FlammableRenderers::Darkened(Color(0, 0, 0, 0.5f)));
    EXPECT_EQ(Wood()->GetColor("_BaseColor"), Color(0.8f, 0.4f, 0.2f, 1));  // the asset is untouched
}

TEST_F(FlammableRenderersTest, SwitchingOffRestoresTheAuthoredMaterialsAndDropsTheCopies) {
    FlammableObject& crate = MakeWoodenCrate();
    fire->SetPauseFlammableUpdate(true);
    crate.SetHeatLevel(60);
    ASSERT_TRUE(renderer->HasInstancedMaterials());

    crate.GetObject().SetActive(false);
    EXPECT_FALSE(renderer->HasInstancedMaterials());
    EXPECT_FALSE(lid->HasInstancedMaterials());
    ASSERT_EQ(renderer->SharedMaterials.size(), 1u);
    // The renderer must point at the shared asset again, not at a copy that looks the same.
    EXPECT_EQ(renderer->SharedMaterials[0], Wood());
    EXPECT_FLOAT_EQ(crate.Renderers()->Factor(), 0);

    // Back on, the scorch is worked out again from the heat, which the switch did not reset.
    crate.GetObject().SetActive(true);
    // The heat is still 60, and (60 - 20) / 80 gives 0.5 again, on new copies.
    EXPECT_NEAR(crate.Renderers()->Factor(), 0.5f, 1e-5f);
    EXPECT_TRUE(renderer->HasInstancedMaterials());
}

TEST_F(FlammableRenderersTest, WithoutColorizingTheMaterialsStayShared) {
    FlammableObject& crate = MakeWoodenCrate(R"({"damage": 0, "colorizeRenderers": false})");
    crate.SetHeatLevel(100);
    // With colouring off no renderer helper is created, so even full heat has nothing to scorch
    // with.
    EXPECT_EQ(crate.Renderers(), nullptr);
    EXPECT_FALSE(renderer->HasInstancedMaterials());
}

}  // namespace
}  // namespace FireTesting
