/*
 * Checks how rescued survivors are matched with buildings and how that survives a restart. A
 * survivor goes from NotSaved to NotBusy when rescued and to OnWork once it has a building; the
 * rescue and the building are stored in the settings under its name plus "St" and "Work". Work is
 * given either by the controller's passes or by a direct SetWork call. Tests that loop over cases
 * rebuild the world by hand on each pass, so no survivor, building or setting carries over.
 */
#include <gtest/gtest.h>

#include <array>

#include "economy/base/BaseTestWorld.h"

namespace Testing {
namespace {

using Engine::SettingsStore;
using MainProject::SurvivalUnitBase;
using MainProject::SurvivalUnitState;

class BaseControllerTest : public BaseTestWorld {};

// Both lists are walked in registration order. With Ann not rescued and one tower, Bob gets TowerA
// and Cid stays NotBusy, because nothing is free for him.
TEST_F(BaseControllerTest, IdleRescuedSurvivorsTakeTheFirstFreeBuildingsInRegistrationOrder) {
    struct Case {
        const char* name;
        std::array<bool, 3> rescued;  // Ann, Bob, Cid in registration order
        int buildings;
        std::array<SurvivalUnitState, 3> states;
        std::array<const char*, 3> works;  // "" for none
    };
    constexpr auto NotSaved = SurvivalUnitState::NotSaved;
    constexpr auto NotBusy = SurvivalUnitState::NotBusy;
    constexpr auto OnWork = SurvivalUnitState::OnWork;
    const Case cases[] = {
        {"two rescued, one tower", {true, true, false}, 1, {OnWork, NotBusy, NotSaved}, {"TowerA", "", ""}},
        {"the first not rescued", {false, true, true}, 1, {NotSaved, OnWork, NotBusy}, {"", "TowerA", ""}},
        {"two towers", {true, true, false}, 2, {OnWork, OnWork, NotSaved}, {"TowerA", "TowerB", ""}},
        {"nobody rescued", {false, false, false}, 1, {NotSaved, NotSaved, NotSaved}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown after the body, so
        // tearing down first keeps the calls in pairs.
        TearDown();
        SetUp();
        const char* names[] = {"Ann", "Bob", "Cid"};
        for (int i = 0; i < 3; ++i) {
            if (c.rescued[i]) {
                // Stored before the survivors are made, so they start out as rescued instead of
                // being rescued during the test.
                SettingsStore::SetInt(std::string(names[i]) + "St", 1);
            }
        }
        SurvivalUnitBase* survivors[] = {&Survivor("Ann"), &Survivor("Bob"), &Survivor("Cid")};
        std::vector<RecordingBuilding*> towers{&Building("TowerA")};
        if (c.buildings == 2) {
            towers.push_back(&Building("TowerB"));
        }
        // More passes than there are survivors to place, so the checks also show that later passes
        // do not assign anyone twice.
        Passes(10);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(survivors[i]->State(), c.states[i]);
            const std::string work =
                survivors[i]->Work() != nullptr ? survivors[i]->Work()->BuildingName() : "";
            EXPECT_EQ(work, c.works[i]);
        }
        for (RecordingBuilding* tower : towers) {
            EXPECT_TRUE(tower->teleported.empty()) << "a pass walks its survivors to work";
            // Holds for an empty tower too: with nobody escorted both sides are false.
            EXPECT_EQ(tower->Busy(), tower->escorted.size() == 1);
            EXPECT_LE(tower->escorted.size(), 1u);
        }
        EXPECT_TRUE(Errors().empty());
    }
}

// A stored assignment is restored by teleporting, whereas a new one is walked. If the building is
// not there yet the survivor waits for it by name and is placed when it registers.
TEST_F(BaseControllerTest, StoredWorkPutsTheSurvivorThereAtStartOrWhenItsBuildingRegistersLater) {
    for (const bool buildingFirst : {true, false}) {
        SCOPED_TRACE(buildingFirst ? "building registered first" : "building revealed later");
        TearDown();
        SetUp();
        SettingsStore::SetInt("AnnSt", 1);
        SettingsStore::SetString("AnnWork", "TowerB");
        RecordingBuilding* tower = buildingFirst ? &Building("TowerB") : nullptr;
        SurvivalUnitBase& ann = Survivor("Ann");
        Step();
        if (!buildingFirst) {
            EXPECT_EQ(ann.State(), SurvivalUnitState::NotBusy);
            // Ann counts as NotBusy while she waits, and the controller keeps her place under the
            // building's name until it appears.
            EXPECT_EQ(base->WaitingFor("TowerB"), &ann);
            Passes(20);
            EXPECT_EQ(ann.Work(), nullptr) << "waits without a building, and quietly";
            tower = &Building("TowerB");
        }
        EXPECT_EQ(ann.State(), SurvivalUnitState::OnWork);
        EXPECT_EQ(ann.Work(), tower);
        EXPECT_EQ(tower->teleported, std::vector<std::string>{"Ann"});
        EXPECT_TRUE(tower->escorted.empty());
        EXPECT_EQ(base->WaitingFor("TowerB"), nullptr);
        Passes(3);
        EXPECT_TRUE(Errors().empty());
    }
}

// A refused SetWork must leave both survivors, both buildings and the stored work as they were.
TEST_F(BaseControllerTest, RefusedAssignmentsLogOneLineAndChangeNothing) {
    struct Case {
        const char* error;
        // A plain function pointer is enough because the lambdas capture nothing; all they need
        // comes in as arguments.
        void (*act)(MainProject::BaseController&, SurvivalUnitBase& idle, SurvivalUnitBase& working,
                    RecordingBuilding& busy, RecordingBuilding& free);
    };
    const Case cases[] = {
        {"Did'nt find work = Nowhere",
         [](auto& base, auto& idle, auto&, auto&, auto&) { base.SetWork("Nowhere", idle, false); }},
        {"Building already busy! TowerA",
         [](auto& base, auto& idle, auto&, auto& busy, auto&) { base.SetWork(busy, idle, false); }},
        {"Building already busy! TowerA",
         [](auto& base, auto& idle, auto&, auto&, auto&) { base.SetWork("TowerA", idle, true); }},
        {"Survival already on work! Ann",
         [](auto& base, auto&, auto& working, auto&, auto& free) { base.SetWork(free, working, true); }},
        {"Building already awaited! TowerC",
         [](auto& base, auto& idle, auto& working, auto&, auto&) {
             // The first call is accepted without an error although Ann already works, since it
             // only makes her wait for TowerC. The second is the one refused.
             base.SetWork("TowerC", working, true);
             base.SetWork("TowerC", idle, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TearDown();
        SetUp();
        RecordingBuilding& busy = Building("TowerA");
        SurvivalUnitBase& ann = Survivor("Ann");
        SurvivalUnitBase& bob = Survivor("Bob");
        ann.MarkAsSaved();
        Passes(1);
        ASSERT_EQ(ann.Work(), &busy);
        // Registered only after Ann has her work, so she is certain to be in TowerA and this
        // building is certain to be free.
        RecordingBuilding& free = Building("TowerB");
        c.act(*base, bob, ann, busy, free);
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(bob.State(), SurvivalUnitState::NotSaved);
        EXPECT_EQ(bob.Work(), nullptr);
        EXPECT_EQ(ann.Work(), &busy);
        EXPECT_FALSE(free.Busy());
        // The single arrival is Ann's own from the pass above; a refused call must not add
        // another.
        EXPECT_EQ(busy.escorted.size() + busy.teleported.size(), 1u);
        EXPECT_FALSE(SettingsStore::HasKey("BobWork"));
    }
}

// Reload reads the settings from disk again, so only values that were already written out pass the
// checks.
TEST_F(BaseControllerTest, TheRescueAndTheWorkReachTheDiskAtOnce) {
    Building("TowerA");
    SurvivalUnitBase& ann = Survivor("Ann");
    ann.MarkAsSaved();
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetInt("AnnSt"), 1);
    // No pass has run since the rescue, so Ann is still without work although TowerA is free.
    EXPECT_EQ(ann.State(), SurvivalUnitState::NotBusy);
    Passes(1);
    SettingsStore::Reload();
    EXPECT_EQ(SettingsStore::GetString("AnnWork"), "TowerA");
}

// TowerB stays free on purpose: if the second rescue reset Ann to NotBusy, a later pass could move
// her.
TEST_F(BaseControllerTest, ARescuePlayedAgainLeavesTheSurvivorAtItsWork) {
    RecordingBuilding& tower = Building("TowerA");
    Building("TowerB");
    SurvivalUnitBase& ann = Survivor("Ann");
    ann.MarkAsSaved();
    Passes(1);
    ann.MarkAsSaved();
    Passes(5);
    EXPECT_EQ(ann.State(), SurvivalUnitState::OnWork);
    EXPECT_EQ(ann.Work(), &tower);
    EXPECT_EQ(SettingsStore::GetInt("AnnSt"), 1);
    EXPECT_TRUE(Errors().empty());
}

// Bob is registered before Ann and TowerA before TowerB, so a pass that still counted the
// destroyed ones would pick them first. Only Ann may arrive at TowerB.
TEST_F(BaseControllerTest, ADestroyedSurvivorOrBuildingIsSkipped) {
    SurvivalUnitBase& bob = Survivor("Bob");
    SurvivalUnitBase& ann = Survivor("Ann");
    Engine::SceneObject::Destroy(Building("TowerA").GetObject());
    RecordingBuilding& tower = Building("TowerB");
    bob.MarkAsSaved();
    Engine::SceneObject::Destroy(bob.GetObject());
    Step();
    ann.MarkAsSaved();
    Passes(3);
    EXPECT_EQ(tower.escorted, std::vector<std::string>{"Ann"});
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
