/*
 * Puts a unit into each shipped hazard zone and checks its health and its effect after a little
 * over a second. It uses the real content through ShippedLevelWorld, with TestHealth standing in
 * for the unit's health, so it fails when a zone's data no longer loads or changes its amount or
 * pace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Texture.h"
#include "support/ShippedContentWorld.h"
#include "units/hazards/FlameDamageZone.h"
#include "units/hazards/HazardTestSupport.h"

namespace {

using namespace HazardTesting;
using ::testing::IsEmpty;

// The shipped fire and healing zones: they load cleanly, change a unit standing in them and show their
// effect on it; the attack ring's picture loads.
class HazardZonesContent : public Testing::ShippedLevelWorld {};

TEST_F(HazardZonesContent, ZonesChangeAUnitStandingInThemAndShowTheirEffect) {
    struct Case {
        const char* zone;
        float healthAfterASecond;  // from 50, ten points a half second, the first at once
    };
    // Three changes fit in: at once, after 0.5 s and after 1 s. Fire gives 50 - 30 = 20 and
    // healing 50 + 30 = 80.
    const std::vector<Case> cases = {{"props/hazards/FireZone", 20}, {"props/hazards/HealingZone", 80}};
    float x = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.zone);
        const auto* source = Engine::AssetDatabase::Load<Engine::Template>(test.zone);
        ASSERT_NE(source, nullptr);
        Engine::InstantiateParams params;
        params.position = Engine::Vector3(x, 0, 0);
        auto* zone = Engine::Instantiate(*source, params).GetComponent<MainProject::FlameDamageZone>();
        ASSERT_NE(zone, nullptr);
        Engine::SceneObject& unit = Make("Unit");
        unit.GetTransform().SetPosition({x, 0.5f, 0});
        // Moves the next case 10 units along, so its unit does not stand in the previous zone.
        x += 10;
        TestHealth& health = unit.AddComponent<TestHealth>();
        unit.AddComponent<Engine::SphereCollider>();
        unit.AddComponent<Engine::Rigidbody>().IsKinematic = true;

        // Ten frames beyond the second leave time for the entry to be noticed, yet stay well short
        // of a fourth change.
        Step(70);
        EXPECT_FLOAT_EQ(health.current, test.healthAfterASecond);
        EXPECT_NE(zone->ParticleOf(&health), nullptr);
    }
    EXPECT_NE(Engine::AssetDatabase::Load<Engine::Texture>("props/hazards/AttackRing"), nullptr);
    // Comes last so that it covers errors from both zones and from the texture.
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
