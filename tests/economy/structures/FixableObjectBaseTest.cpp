/*
 * Checks that a repairable structure ends in the same state whichever of its components starts
 * first, and that its change event comes after its repair zone has been brought up to date. The
 * first test puts a health record in the save channel, makes a fence and compares look, collider,
 * zone price and fixed state.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/saves/GameSaveData.h"
#include "economy/structures/StructureTestWorld.h"
#include "platform/physics/Collider.h"

namespace StructureTesting {
namespace {

using MainProject::FixableObjectBase;

class FixableObjectBaseTest : public StructureTestWorld {};

TEST_F(FixableObjectBaseTest, BothStartOrdersOfAFenceEndInTheSameLookColliderAndZone) {
    struct Case {
        const char* name;
        int saved;  // health in the channel at the start
        int look;
        bool collider;
        int price;  // -1: no zone
    };
    // The price is the missing share of the full 20: at 30 health 70 % is missing, which gives 14.
    // A whole fence has no zone.
    const Case cases[] = {
        {"whole", 100, 0, true, -1},
        {"damaged", 30, 1, true, 14},
        {"broken", 0, 2, false, 20},
    };
    float x = 0;
    for (const Case& c : cases) {
        for (const char* templatePath : {"templates/Fence", "templates/FenceLooksFirst"}) {
            const std::string name = std::string(c.name) + ", " + templatePath;
            MainProject::HealthSaveData record;
            record.Health = static_cast<uint16_t>(c.saved);
            // Must come before the fence is made, because the saved health is read at its start.
            saves->GetSpecificData(MainProject::HealthObjectBase::HEALTH_MASK)->AddHealth("Fence", record);
            FixableObjectBase& fence = MakeFence({x += 10, 0, 0}, templatePath);
            EXPECT_EQ(LooksOf(fence).LastVisualId(), c.look) << name;
            EXPECT_EQ(fence.GetObject().GetComponent<Engine::Collider>()->IsEnabled(), c.collider) << name;
            const MainProject::FixableZone* zone = fence.CurrentZone();
            EXPECT_EQ(zone != nullptr ? zone->Block()->CurrentCount() : -1, c.price) << name;
            EXPECT_EQ(fence.IsFixed(), c.price < 0) << name;
        }
    }
}

TEST_F(FixableObjectBaseTest, OnChangedFollowsEveryHealthChangeAfterTheZoneIsUpdated) {
    FixableObjectBase& fence = MakeFence();
    std::vector<bool> zoneShown;
    // Records whether a zone exists at the moment of each call. If the event came before the zone
    // update, the first entry would be false and the last one true.
    fence.OnChanged.Subscribe(&zoneShown, [&] { zoneShown.push_back(fence.CurrentZone() != nullptr); });
    Damage(fence, 50);
    Damage(fence, 10);
    SetHealth(fence, 100);
    EXPECT_EQ(zoneShown, (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace StructureTesting
