/*
 * Runs the liquid extinguisher from the real content folder end to end: load the config, create
 * the weapon, aim it at a fire, hold the trigger for 120 frames, then inspect the heat and the
 * jet. The asset cache is cleared on both sides of the test, so assets loaded under this content
 * root are not shared with other tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/AssetDatabase.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBender.h"
#include "platform/render/Renderer.h"
#include "units/jet/ExtinguisherJetBlaster.h"
#include "units/jet/Jet.h"
#include "units/weapons/extinguishers/ExtinguisherTestWorld.h"
#include "units/weapons/kinds/WeaponExtinguisherLiquid.h"
#include "units/weapons/kinds/WeaponExtinguisherLiquidConfig.h"

namespace ExtinguisherTesting {
namespace {

using namespace MainProject::WeaponPart;

// The shipped liquid extinguisher: it loads cleanly and its stream bends onto a fire and cools it.
class ExtinguisherLiquidContent : public ExtinguisherTestWorld {
protected:
    void SetUp() override {
        ExtinguisherTestWorld::SetUp();
        Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
        Engine::AssetDatabase::Clear();
    }
    void TearDown() override {
        ExtinguisherTestWorld::TearDown();
        Engine::AssetDatabase::Clear();
    }
};

TEST_F(ExtinguisherLiquidContent, TheStreamBendsOntoAFireAndCoolsIt) {
    const auto* config =
        Engine::AssetDatabase::Load<WeaponExtinguisherLiquidConfig>("weapons/ExtinguisherLiquid");
    ASSERT_NE(config, nullptr);
    const std::unique_ptr<IWeapon> weapon = config->CreateInstance(*owner);
    HotObject& fire = PlaceHot({0, 0, 3}, 100);
    weapon->SetIsActive(true);
    weapon->SetTargetData(Aim(fire));
    weapon->SetIsTriggered(true);
    for (int frame = 0; frame < 120; ++frame) {
        weapon->UpdateWeapon();
        Step();
    }
    EXPECT_LT(fire.heat, 100);

    // The blaster is looked up below the owner and inspected while the weapon is still active,
    // because deactivating the module gives the blaster back to its pool.
    const auto* blaster = owner->GetComponentInChildren<ExtinguisherJetBlaster>();
    ASSERT_NE(blaster, nullptr);
    const Shared::JetPart::Jet* jet = blaster->ActiveJet();
    ASSERT_NE(jet, nullptr);
    EXPECT_TRUE(jet->EndIsFilled());
    EXPECT_TRUE(jet->MeshRenderer()->IsDrawn());
    EXPECT_FALSE(jet->MeshBender()->Result().Vertices.empty());
    // Checking the error log here covers loading as well as spraying, so content that loads with a
    // logged error fails even if the fire was cooled.
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    weapon->Deactivate();
    weapon->Dispose();
}

}  // namespace
}  // namespace ExtinguisherTesting
