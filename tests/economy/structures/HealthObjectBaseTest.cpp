/*
 * Checks how a structure's health goes through the save channel: a change queues a save, the file
 * brings the value back in a new play, and structures with the same save name use one record. The
 * tests run the channel's save themselves with AutoSave instead of waiting for it.
 */
#include <gtest/gtest.h>

#include "economy/saves/GameSaveData.h"
#include "economy/structures/StructureTestWorld.h"

namespace StructureTesting {
namespace {

using MainProject::FixableObjectBase;
using MainProject::HealthObjectBase;

class HealthObjectBaseTest : public StructureTestWorld {
protected:
    MainProject::GameSaveData& HealthChannel() {
        return *saves->GetSpecificData(HealthObjectBase::HEALTH_MASK);
    }

    /// Ends the play as a level unload would and starts a new one on the same data folder.
    void Replay() {
        // Fences go before the save service, so that none of them outlives the service it saves
        // through. The step in between lets the destruction finish before a new service is made.
        for (FixableObjectBase* fence : Engine::Find::ObjectsOfType<FixableObjectBase>(true)) {
            Engine::SceneObject::Destroy(fence->GetObject());
        }
        Engine::SceneObject::Destroy(saves->GetObject());
        Step();
        MakeSaves();
    }
};

TEST_F(HealthObjectBaseTest, AHealthSavedThroughTheChannelFileComesBackTruncatedWithoutQueuingASave) {
    FixableObjectBase& fence = MakeFence();
    EXPECT_EQ(fence.GetSaveName(), "Fence");
    EXPECT_EQ(fence.GetMask(), 2);
    EXPECT_FALSE(HealthChannel().HasWaitedSavers()) << "the whole start queues nothing";

    Damage(fence, 62.1f);  // 37.9 left
    ASSERT_TRUE(HealthChannel().HasWaitedSavers());
    saves->AutoSave(HealthChannel());
    ASSERT_EQ(HealthChannel().Writes(), 1);

    Replay();
    FixableObjectBase& again = MakeFence();
    // The record holds whole numbers, so 37.9 is stored as 37.
    EXPECT_FLOAT_EQ(HealthOf(again).CurrentHealth(), 37);
    EXPECT_FALSE(HealthChannel().HasWaitedSavers()) << "the restored value queues no save";
    EXPECT_EQ(LooksOf(again).LastVisualId(), 1) << "the look of 37 % at once";
    ASSERT_NE(again.CurrentZone(), nullptr);
    // With 63 % missing, the price is 12.6 of 20, cut down to 12.
    EXPECT_EQ(again.CurrentZone()->Block()->CurrentCount(), 12);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(HealthObjectBaseTest, StructuresOfOneSaveNameShareOneHealth) {
    MainProject::HealthSaveData record;
    record.Health = 40;
    HealthChannel().AddHealth("Fence", record);
    FixableObjectBase& left = MakeFence();
    FixableObjectBase& right = MakeFence({10, 0, 0});
    EXPECT_FLOAT_EQ(HealthOf(left).CurrentHealth(), 40);
    EXPECT_FLOAT_EQ(HealthOf(right).CurrentHealth(), 40);

    // Takes the right fence to 10 while the left one still has 40 in memory; the shared record
    // must end up with the 10.
    Damage(right, 30);
    saves->AutoSave(HealthChannel());
    EXPECT_EQ(HealthChannel().FindHealth("Fence")->Health, 10) << "the last one saved is the record";
}

}  // namespace
}  // namespace StructureTesting
