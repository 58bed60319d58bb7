/*
 * Ragdolls, loose limbs, a dropped item and sound configs are loaded by path from existing content
 * and checked for the parts that code relies on. Everything but the sounds goes through the
 * level's pool, so the context must exist before the first Pop. Errors are read last, after the
 * objects have run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/context/InGameContext.h"
#include "frame/pools/ObjectsPool.h"
#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "units/drops/DropableItem.h"
#include "units/limbs/CrashablePartsControllerBase.h"
#include "units/limbs/DetachedPart.h"
#include "units/ragdoll/RagdollObject.h"
#include "units/ragdoll/RagdollSounds.h"

namespace {

using Engine::SceneObject;
using MainProject::InGameContext;

class RagdollContentTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        InGameContext::Current = std::make_unique<InGameContext>();
    }
    // The context and its pool go before the world that holds the pooled objects.
    void TearDown() override {
        InGameContext::Current.reset();
        TestWorld::TearDown();
    }
    SceneObject* Pop(const std::string& path) {
        return InGameContext::Current->ObjectsPool->Pop(Engine::AssetDatabase::Load<Engine::Template>(path));
    }
};

TEST_F(RagdollContentTest, TheAuthoredRagdollsLooseLimbsItemAndSoundsLoadWhole) {
    for (const char* path : {"units/ragdolls/CitizenRagdoll", "units/ragdolls/PlayerRagdoll"}) {
        SceneObject* ragdoll = Pop(path);
        ASSERT_NE(ragdoll, nullptr) << path;
        // Passing true counts bodies on inactive children too.
        EXPECT_EQ(ragdoll->GetComponentsInChildren<Engine::Rigidbody>(true).size(), 11u) << path;
        // The first child is taken by index, so reordering the children in the content would fail
        // here even with every bone present.
        EXPECT_EQ(ragdoll->GetTransform().GetChild(0).GetObject().Name(), "Hips")
            << "money lands at the hips";
        EXPECT_EQ(ragdoll->GetComponentsInChildren<MainProject::UnitPart::RagdollSounds>(true).size(), 2u)
            << path;
        const auto* limbs = ragdoll->GetComponent<MainProject::UnitPart::CrashablePartsControllerBase>();
        ASSERT_NE(limbs, nullptr) << path;
        // A limb whose target reference did not resolve would still be listed, but with a null
        // target.
        for (const auto& info : limbs->Infos()) {
            EXPECT_NE(info.Target.Get(), nullptr) << path;
        }
    }
    for (const char* path : {"units/limbs/HeadPiece", "units/limbs/ArmPiece"}) {
        SceneObject* loose = Pop(path);
        ASSERT_NE(loose, nullptr) << path;
        EXPECT_NE(loose->GetComponent<MainProject::UnitPart::DetachedPart>(), nullptr) << path;
    }
    SceneObject* item = Pop("items/DroppedCrate");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->GetComponent<MainProject::UnitPart::DropableItem>(), nullptr);
    for (const char* path : {"units/sounds/UnitHit", "units/sounds/UnitDeath", "units/sounds/UnitLanding",
                             "units/sounds/LimbCrash"}) {
        EXPECT_NE(Engine::AssetDatabase::Load<SoundPart::SoundEventConfig>(path), nullptr) << path;
    }
    // Two steps let the popped objects start and update, so errors that appear only then are
    // caught as well as loading errors.
    Step(2);
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
}

}  // namespace
