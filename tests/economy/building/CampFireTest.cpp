/*
 * Instantiates the shipped camp fire, switches it from unbuilt to built, and compares its material
 * colour, seats and crackle sound on either side of the switch. The dark colour has to be read
 * before the fire is activated, because the later brightness check is relative to it.
 */
#include <gtest/gtest.h>

#include "economy/building/CampFire.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Find.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "support/ShippedContentWorld.h"

namespace {

using MainProject::CampFire;

class CampFireTest : public Testing::ShippedLevelWorld {
protected:
    CampFire& MakeFire() {
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>("economy/building/CampFire");
        EXPECT_NE(source, nullptr);
        return *Engine::Instantiate(*source).GetComponent<CampFire>();
    }

    // Searches direct children only, not deeper ones, and gives null when no name matches.
    static Engine::SceneObject* Child(const CampFire& fire, const std::string& name) {
        for (Engine::Transform* child : fire.GetTransform().Children()) {
            if (child->GetObject().Name() == name) {
                return &child->GetObject();
            }
        }
        return nullptr;
    }
};

TEST_F(CampFireTest, TheShippedFireIsDarkUntilBuiltThenBurnsCracklesAndBrightens) {
    CampFire& fire = MakeFire();
    fire.MakeInactive();
    ASSERT_NE(fire.FireMaterial(), nullptr);
    const Engine::Color dark = fire.FireMaterial()->GetColor("_BaseColor");
    EXPECT_FALSE(fire.IsLit());
    ASSERT_NE(Child(fire, "Seats"), nullptr);
    EXPECT_FALSE(Child(fire, "Seats")->IsActiveSelf());

    fire.Activate();
    EXPECT_TRUE(fire.IsLit());
    EXPECT_TRUE(Child(fire, "Seats")->IsActiveSelf());
    const Engine::AudioSource* crackle = Child(fire, "Crackle")->GetComponent<Engine::AudioSource>();
    ASSERT_NE(crackle, nullptr);
    EXPECT_NE(crackle->Clip(), nullptr);
    EXPECT_TRUE(crackle->IsPlaying());
    Step(40);  // past the 0.5 s tint
    // At 60 frames a second, 40 frames are about 0.67 s, so the tint has ended. Green can then be
    // compared with its final value, while red only has to have risen by more than 0.5.
    const Engine::Color lit = fire.FireMaterial()->GetColor("_BaseColor");
    EXPECT_GT(lit.r, dark.r + 0.5f);
    EXPECT_FLOAT_EQ(lit.g, 0.55f);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
