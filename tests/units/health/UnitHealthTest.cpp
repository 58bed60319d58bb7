/*
 * Checks how UnitHealth turns a request into a new health, a change event and a push, and what the
 * HealthExtensions helpers build and return. A table of cases covers the arithmetic of setting,
 * damaging, healing and plot protection, and single tests cover forces, null targets, resurrection
 * and the death effect. DoChange takes its request by reference and writes back the amount it
 * used, so the request, the health and the event are all checked after one call.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/context/InGameContext.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "support/ContentFolder.h"
#include "support/FakeLocomotion.h"
#include "support/TestWorld.h"
#include "units/health/HealthExtensions.h"
#include "units/health/UnitHealth.h"

namespace {

using Engine::ForceMode;
using Engine::Vector3;
using MainProject::InGameObjectIdProxy;
using MainProject::UnitPart::ForceContext;
using MainProject::UnitPart::HealthChangeEvent;
using MainProject::UnitPart::HealthChangeEventType;
using MainProject::UnitPart::HealthChangeRequest;
using MainProject::UnitPart::HealthExtensions;
using MainProject::UnitPart::UnitHealth;

class UnitHealthTest : public Testing::TestWorld {
protected:
    // Subscribes only after the starting health is set, so events holds just the changes a test
    // makes itself. Protection can be switched on before that because it does not hold back a Set.
    UnitHealth& MakeHealth(float current, bool protect = false) {
        Engine::SceneObject& object = Make("target");
        UnitHealth& health = object.AddComponent<UnitHealth>();
        health.SetPlotProtection(protect);
        HealthChangeRequest set{HealthChangeEventType::Set, current, InGameObjectIdProxy(), {}, {}};
        health.DoChange(set);
        health.OnChange().Subscribe(this,
                                    [this](const HealthChangeEvent& change) { events.push_back(change); });
        return health;
    }

    std::vector<HealthChangeEvent> events;
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ChangeCase {
    std::string name;
    bool protect;
    float start;
    HealthChangeEventType type;
    float value;
    float expectedHealth;
    float expectedUsedValue;  // the request's value after the health is done with it
};

class UnitHealthChangeTest : public UnitHealthTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(UnitHealthChangeTest, AppliesTheRequestAndReportsIt) {
    const ChangeCase& c = GetParam();
    UnitHealth& health = MakeHealth(c.start, c.protect);
    HealthChangeRequest request{c.type, c.value, InGameObjectIdProxy(), {}, Vector3{1, 2, 3}};

    health.DoChange(request);

    EXPECT_FLOAT_EQ(health.CurrentHealth(), c.expectedHealth);
    // The request now holds the amount after sign and protection were dealt with, but before
    // clamping to the health: 50 damage on a health of 20 still reads 50.
    EXPECT_FLOAT_EQ(request.Value, c.expectedUsedValue);
    ASSERT_EQ(events.size(), 1u);
    const HealthChangeEvent& change = events[0];
    EXPECT_EQ(change.Type, c.type);
    EXPECT_FLOAT_EQ(change.MaxHealth, 100.0f);
    EXPECT_FLOAT_EQ(change.CurrentHealth, c.expectedHealth);
    // The start is clamped here as the Set in MakeHealth clamps it.
    EXPECT_FLOAT_EQ(change.CurrentHealthBefore, std::clamp(c.start, 0.0f, 100.0f));
    // Positive for a loss and negative for a gain: damage of 50 on a health of 20 reports 20, and
    // a heal from 95 to 100 reports -5.
    EXPECT_FLOAT_EQ(change.ChangeValue, change.CurrentHealthBefore - c.expectedHealth);
    // The amount asked for, without its sign and untouched by protection or clamping.
    EXPECT_FLOAT_EQ(change.ExpectedChangeValue, std::abs(c.value));
    EXPECT_TRUE(Vector3::ExactlyEqual(change.ChangePoint, Vector3{1, 2, 3}));
}

using T = HealthChangeEventType;
// Protection depends on whether the health is below half of the maximum of 100. At 40, damage of
// 30 is halved to 15 and leaves 25, while 90 is halved to 45, would still kill, and so becomes 0.
// At 60, damage of 50 passes in full, but 60 would kill and becomes 0. Negative amounts count by
// their size for every type in the table.
INSTANTIATE_TEST_SUITE_P(
    Requests, UnitHealthChangeTest,
    ::testing::Values(ChangeCase{"SetAboveMaxStoresMax", false, 50, T::Set, 150, 100, 150},
                      ChangeCase{"SetNegativeTakesItsSize", false, 50, T::Set, -30, 30, 30},
                      ChangeCase{"Damage", false, 100, T::Damage, 30, 70, 30},
                      ChangeCase{"NegativeDamageStillDamages", false, 100, T::Damage, -30, 70, 30},
                      ChangeCase{"DamageStopsAtZero", false, 20, T::Damage, 50, 0, 50},
                      ChangeCase{"HealStopsAtMax", false, 95, T::Heal, 10, 100, 10},
                      ChangeCase{"NegativeHealHeals", false, 50, T::Heal, -10, 60, 10},
                      ChangeCase{"HealFromZero", false, 0, T::Heal, 10, 10, 10},
                      ChangeCase{"NonChangesNothing", false, 50, T::Non, 10, 50, 10},
                      ChangeCase{"ProtectedBelowHalfTakesHalf", true, 40, T::Damage, 30, 25, 15},
                      ChangeCase{"ProtectedHalvedButStillLethalTakesNothing", true, 40, T::Damage, 90, 40, 0},
                      ChangeCase{"ProtectedLethalAtHalfOrMoreTakesNothing", true, 60, T::Damage, 60, 60, 0},
                      ChangeCase{"ProtectedAtHalfOrMoreTakesAll", true, 60, T::Damage, 50, 10, 50},
                      ChangeCase{"ProtectionDoesNotStopASet", true, 60, T::Set, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(UnitHealthTest, AProtectedLethalHitShowsNoChangeButTheAmountAskedFor) {
    UnitHealth& health = MakeHealth(60, true);
    // The helper returns the request after the health has handled it, so Value is the 0 that was
    // used. The 60 asked for survives only in the event.
    const HealthChangeRequest used = HealthExtensions::DoDamage(&health, 60, InGameObjectIdProxy());

    EXPECT_FLOAT_EQ(used.Value, 0.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].ChangeValue, 0.0f);
    EXPECT_FLOAT_EQ(events[0].ExpectedChangeValue, 60.0f);
}

TEST_F(UnitHealthTest, OnlyANonZeroForceReachesTheLocomotionWhateverTheType) {
    Engine::SceneObject& object = Make("pushed");
    // The recorder sits on the same object as the health and stands in for the locomotion that
    // takes the pushes.
    Testing::FakeLocomotionComponent& recorder = object.AddComponent<Testing::FakeLocomotionComponent>();
    UnitHealth& pushed = object.AddComponent<UnitHealth>();

    HealthExtensions::DoDamage(&pushed, 10, InGameObjectIdProxy(),
                               ForceContext({0, 0, 4}, ForceMode::Impulse));
    // No force is passed here, and this request must leave no push behind.
    HealthExtensions::DoDamage(&pushed, 10, InGameObjectIdProxy());
    HealthChangeRequest heal{HealthChangeEventType::Heal,
                             5,
                             InGameObjectIdProxy(),
                             ForceContext({1, 0, 0}, ForceMode::VelocityChange),
                             {}};
    pushed.DoChange(heal);

    // Two pushes from three requests: the first damage and the heal. The mode of each is passed on
    // as given.
    ASSERT_EQ(recorder.pushes.size(), 2u);
    EXPECT_TRUE(Vector3::ExactlyEqual(recorder.pushes[0].first, Vector3{0, 0, 4}));
    EXPECT_EQ(recorder.pushes[0].second, ForceMode::Impulse);
    EXPECT_EQ(recorder.pushes[1].second, ForceMode::VelocityChange);
}

TEST_F(UnitHealthTest, TheHelpersBuildTheirRequestsAndLeaveANullTargetAlone) {
    const InGameObjectIdProxy nobody;
    // With a null target the request comes back just as it was built. The missing force becomes a
    // zero vector with ForceMode::Force.
    const HealthChangeRequest damage =
        HealthExtensions::DoDamage(nullptr, -12, nobody, std::nullopt, Vector3{1, 0, 0});
    EXPECT_EQ(damage.Type, HealthChangeEventType::Damage);
    EXPECT_FLOAT_EQ(damage.Value, -12.0f);  // nobody made it absolute
    EXPECT_TRUE(Vector3::ExactlyEqual(damage.Force.Force, Vector3()));
    EXPECT_EQ(damage.Force.ForceMode, ForceMode::Force);
    EXPECT_TRUE(Vector3::ExactlyEqual(damage.ChangePoint, Vector3{1, 0, 0}));
    EXPECT_EQ(HealthExtensions::DoHeal(nullptr, 5, nobody).Type, HealthChangeEventType::Heal);

    UnitHealth& health = MakeHealth(10);
    // Raising the maximum leaves the current health at 10. It also lets the next check tell a
    // resurrection to the new maximum, 150, from one to the old 100.
    health.ChangeMaxHealth(150);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 10.0f);
    const HealthChangeRequest resurrect = HealthExtensions::DoResurrect(&health, nobody);
    EXPECT_EQ(resurrect.Type, HealthChangeEventType::Set);
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 150.0f);
}

TEST_F(UnitHealthTest, TheDeathEffectShowsOnlyWhenTheHealthCrossesZero) {
    Testing::ContentFolder content;
    content.Write("templates/Target", R"({"type": "Template", "root": {"name": "Target",
        "components": [{"type": "UnitHealth", "onDeathParticle": "effects/Death", "yDeathOffset": 2}]}})");
    content.Write("effects/Death", R"({"type": "Template", "root": {"name": "Death"}})");
    // The context has to be in place before the health first reaches 0 and its effect is shown.
    MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
    Engine::SceneObject& object =
        Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Target"));
    // Moved after it was made, so the effect must use the position at the time of death: (3, 0, 0)
    // raised by yDeathOffset gives (3, 2, 0).
    object.GetTransform().SetPosition({3, 0, 0});
    UnitHealth& health = *object.GetComponent<UnitHealth>();

    HealthChangeRequest set{HealthChangeEventType::Set, 0, InGameObjectIdProxy(), {}, {}};
    health.DoChange(set);  // already at 0: nothing crosses
    // The health goes 0 to 10, then 10 to 0, then stays at 0 under the second blow. Only the
    // middle step crosses zero, so one effect is expected.
    HealthExtensions::DoHeal(&health, 10, InGameObjectIdProxy());
    HealthExtensions::DoDamage(&health, 30, InGameObjectIdProxy());
    HealthExtensions::DoDamage(&health, 30, InGameObjectIdProxy());

    // Effects are not given back meanwhile, so each one shown is its own object.
    std::vector<Vector3> shown;
    // Finds the effects by the root name in their template, "Death", so the two must stay the
    // same.
    for (const Engine::SceneObject* root : scene->RootObjects()) {
        if (root->Name() == "Death" && root->IsActiveSelf()) {
            shown.push_back(root->GetTransform().Position());
        }
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Vector3::ExactlyEqual(shown[0], Vector3{3, 2, 0}));
}

}  // namespace
