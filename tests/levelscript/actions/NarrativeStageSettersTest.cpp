/*
 * Puts one setter action at a time on the first stage of a two-stage script and checks that one
 * frame is enough for it to change the objects it names by id. A table holds the action, the world
 * objects, an optional preparation and the check for each case, and the loop builds a new world
 * for each. The preparation runs after the build but before the first frame, so it meets the
 * objects as loaded, and the check runs while the stage is still active.
 */
#include <gmock/gmock.h>

#include <functional>

#include "levelscript/actions/NarrativeStageSetters.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/Rigidbody.h"
#include "support/ScriptWorld.h"
#include "units/ai/SimpleAIController.h"
#include "units/health/HealthChangeRequest.h"
#include "units/health/UnitHealth.h"

namespace Testing {
namespace {

using Engine::Json;
using MainProject::UnitPart::UnitHealth;

/// Stage 1 of two carries the setter; the world objects are siblings of the script (ids from 100).
class NarrativeStageSettersTest : public ScriptWorld {
protected:
    void BuildWith(Json action, std::vector<Json> more) {
        Json stage = StageObject(1, 2);
        stage["components"].push_back(action);
        // Both brain assets are written before Build, so the paths in the action can be resolved
        // when the script is loaded.
        content.Write("brains/Old", R"({"type": "SimpleBrainConfig"})");
        content.Write("brains/New", R"({"type": "SimpleBrainConfig"})");
        Build(2, {}, {stage}, std::move(more));
    }

    // Makes a world object with a single component; the id is what the action's fields refer to.
    // Json::array is spelled out so that one component still forms a list.
    static Json WithComponent(const char* name, int id, Json component) {
        return Json{{"name", name}, {"id", id}, {"components", Json::array({component})}};
    }

    // Sends the change to object A as a request through DoChange, so that death protection has its
    // say in the result.
    void Change(MainProject::UnitPart::HealthChangeEventType type, float value) const {
        MainProject::UnitPart::HealthChangeRequest request;
        request.Type = type;
        request.Value = value;
        Health("A").DoChange(request);
    }
    // The object must exist and carry a UnitHealth, since the result is dereferenced without a
    // check.
    UnitHealth& Health(const char* name) const { return *Object(name).GetComponent<UnitHealth>(); }
    // Returns null while the controller has no active brain, which is how a check recognises a
    // brain that was left alone.
    const MainProject::SimpleAI::SimpleBrainConfig* Brain(const char* name) const {
        return Object(name).GetComponent<MainProject::SimpleAI::SimpleAIController>()->ActiveBrain();
    }
};

TEST_F(NarrativeStageSettersTest, EachSetterActsWhenItsStageStarts) {
    const Json health = {{"type", "UnitHealth"}, {"defaultMaxHealth", 50}};
    const Json ai = {{"type", "SimpleAIController"}};
    struct Case {
        const char* name;
        Json action;
        std::vector<Json> more;
        // May be null when a case needs no preparation. Both functions look objects up by name
        // when they run, because the table is filled before the loop rebuilds the world, and a
        // pointer taken here would belong to the old one.
        std::function<void()> before;
        std::function<void()> check;
    } cases[] = {
        {"health above the maximum clamps, one below it is kept",
         {{"type", "NarrativeStageSetHealth"},
          {"infos", Json::array({{{"Health", 100}, {"Value", 80}}, {{"Health", 101}, {"Value", 20}}})}},
         {WithComponent("A", 100, health), WithComponent("B", 101, health)},
         nullptr,
         [this]() {
             // The maximum is 50, so the requested 80 becomes 50, while the 20 asked for B lies
             // within the range and stays.
             EXPECT_FLOAT_EQ(Health("A").CurrentHealth(), 50);
             EXPECT_FLOAT_EQ(Health("B").CurrentHealth(), 20);
         }},
        {"brains of a list",
         {{"type", "NarrativeActionBaseChangeBrains"},
          {"objects", Json::array({{{"AI", 100}, {"NewConfig", "brains/New"}}})}},
         {WithComponent("A", 100, ai)},
         nullptr,
         [this]() {
             // The assets are compared by pointer: loading the path again has to give the very
             // config the controller holds.
             EXPECT_EQ(Brain("A"),
                       Engine::AssetDatabase::Load<MainProject::SimpleAI::SimpleBrainConfig>("brains/New"));
         }},
        {"own brain unset is skipped, the list still changes",
         {{"type", "NarrativeStageChangeBrain"},
          {"NewConfig", "brains/Old"},
          {"brains", Json::array({{{"AI", 101}, {"NewConfig", "brains/New"}}})}},
         {WithComponent("A", 100, ai), WithComponent("B", 101, ai)},
         nullptr,
         [this]() {
             // The action names a NewConfig but no AI for it, so A keeps no brain. That gap must
             // not stop the list from reaching B.
             EXPECT_EQ(Brain("A"), nullptr);
             EXPECT_NE(Brain("B"), nullptr);
         }},
        {"own brain set, then the list",
         {{"type", "NarrativeStageChangeBrain"}, {"AI", 100}, {"NewConfig", "brains/Old"}},
         {WithComponent("A", 100, ai)},
         nullptr,
         [this]() { EXPECT_NE(Brain("A"), nullptr); }},
        {"bodies kinematic and simulated",
         {{"type", "NarrativeStageChangeBodyKinematic"},
          {"objects", Json::array({{{"Body", 100}, {"State", true}}, {{"Body", 101}, {"State", false}}})}},
         {WithComponent("A", 100, {{"type", "Rigidbody"}}),
          WithComponent("B", 101, {{"type", "Rigidbody"}, {"IsKinematic", true}})},
         nullptr,
         [this]() {
             EXPECT_TRUE(Object("A").GetComponent<Engine::Rigidbody>()->IsKinematic);
             EXPECT_FALSE(Object("B").GetComponent<Engine::Rigidbody>()->IsKinematic);
         }},
        {"world position, then local angles under a turned parent",
         {{"type", "NarrativeStageCustomMoves"},
          {"infos", Json::array({{{"target", 101}, {"position", {3, 0, 4}}, {"rotation", {0, 30, 0}}}})}},
         {{{"name", "Parent"},
           {"id", 100},
           {"position", {10, 0, 0}},
           {"rotation", {0, 90, 0}},
           {"children", Json::array({{{"name", "Moved"}, {"id", 101}}})}}},
         nullptr,
         [this]() {
             const Engine::Transform& moved = Object("Moved").GetTransform();
             // The parent stands at (10, 0, 0) and is turned by 90 degrees, so a position taken as
             // local would end up far from (3, 0, 4).
             EXPECT_NEAR((moved.Position() - Engine::Vector3(3, 0, 4)).Magnitude(), 0, 1e-4f);
             // The 30 degrees count from the parent, whose own 90 would make the world angle 120.
             EXPECT_NEAR(moved.LocalEulerAngles().y, 30, 1e-3f);
         }},
        {"on, then off: an object in both lists ends off",
         {{"type", "NarrativeStageEnableObjects"}, {"objects", {100, 101}}, {"disabledObjects", {101, 102}}},
         {{{"name", "A"}, {"id", 100}, {"active", false}},
          {{"name", "B"}, {"id", 101}, {"active", false}},
          {{"name", "C"}, {"id", 102}}},
         nullptr,
         [this]() {
             EXPECT_TRUE(Object("A").IsActiveSelf());
             EXPECT_FALSE(Object("B").IsActiveSelf());
             EXPECT_FALSE(Object("C").IsActiveSelf());
         }},
        {"protection stops a death",
         {{"type", "SetPlotArmorNarrativeStage"}, {"targetHealth", 100}, {"protect", true}},
         {WithComponent("A", 100, health)},
         [this]() { Change(MainProject::UnitPart::HealthChangeEventType::Set, 50); },
         [this]() {
             // Health was set to 50 beforehand, so 1000 damage would kill without protection. Only
             // survival is checked, not how much health is left.
             Change(MainProject::UnitPart::HealthChangeEventType::Damage, 1000);
             EXPECT_GT(Health("A").CurrentHealth(), 0);
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildWith(c.action, c.more);
        if (c.before) {
            c.before();
        }
        Step();
        // Without this, a check that expects no change, such as the skipped own brain, could pass
        // merely because the stage had not started.
        ASSERT_TRUE(Stage(1).IsActive());
        c.check();
    }
}

TEST_F(NarrativeStageSettersTest, ProtectionOffLetsTheUnitDie) {
    // The unit starts with its own protection on, so its death shows that the setter switched it
    // off.
    BuildWith({{"type", "SetPlotArmorNarrativeStage"}, {"targetHealth", 100}, {"protect", false}},
              {WithComponent("A", 100, {{"type", "UnitHealth"}, {"protectDeath", true}})});
    // The stage has to start before the damage is dealt; until then the unit would still be
    // protected.
    Step();
    Change(MainProject::UnitPart::HealthChangeEventType::Damage, 1000);
    EXPECT_FLOAT_EQ(Health("A").CurrentHealth(), 0);
}

}  // namespace
}  // namespace Testing
