/*
 * Gives base tests a level context and makes survivors and buildings from short JSON field lists.
 * Each object goes through MakeNamed, which fills its fields while it is switched off and then
 * wakes it; the test then steps the world with Passes so that the base can assign work.
 * RecordingBuilding keeps visitors' names in lists the test reads afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "economy/base/BaseController.h"
#include "economy/base/SurvivalUnitBase.h"
#include "economy/base/WorkBuildingBase.h"
#include "frame/context/InGameContext.h"
#include "platform/core/SceneObject.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ReadContext.h"
#include "platform/storage/SettingsStore.h"
#include "support/TestWorld.h"
#include "units/ai/SimpleAIStepConfigBase.h"

namespace Testing {

/// A work building that only counts how survivors came to it.
class RecordingBuilding : public MainProject::WorkBuildingBase {
public:
    std::vector<std::string> teleported;
    std::vector<std::string> escorted;

    void EscortSurvival(MainProject::SurvivalUnitBase& survival) override {
        // The base class does the real escort first, so a name in the list means that call has
        // returned.
        WorkBuildingBase::EscortSurvival(survival);
        escorted.push_back(survival.UnitName());
    }

protected:
    void TeleportImplementation(MainProject::SurvivalUnitBase& survival) override {
        teleported.push_back(survival.UnitName());
    }
};

/// A level context with its base; survivors and buildings are bare objects named by the test, which
/// wake (and so register) when made.
class BaseTestWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Emptied before the context is built, so values left by an earlier test cannot reach it.
        Engine::SettingsStore::ResetForTests();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        base = MainProject::InGameContext::Current->BaseController.Get();
    }
    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        Engine::SettingsStore::ResetForTests();
        TestWorld::TearDown();
    }

    template <class T>
    T& MakeNamed(const std::string& object, const std::string& fields) {
        Engine::SceneObject& made = Make(object);
        // Keeps the new component asleep until its fields and deferred reads are in;
        // SetActive(true) below then wakes it with its name set.
        made.SetActive(false);
        T& component = made.AddComponent<T>();
        Engine::ReadContext read("test");
        Engine::ReadFields(component, Engine::Json::parse(fields), read);
        read.RunDeferred();
        made.SetActive(true);
        return component;
    }
    MainProject::SurvivalUnitBase& Survivor(const std::string& name) {
        // The name goes into the JSON unescaped, so it must not hold a quote or a backslash.
        return MakeNamed<MainProject::SurvivalUnitBase>(name, R"({"unitName": ")" + name + R"("})");
    }
    RecordingBuilding& Building(const std::string& name) {
        return MakeNamed<RecordingBuilding>(name, R"({"buildingName": ")" + name + R"("})");
    }
    /// Lets the base run a few assignment passes.
    void Passes(int count) { Step(count * 20, 1.0 / 60.0); }

    // Owned by the InGameContext, so it dangles once TearDown resets that.
    MainProject::BaseController* base = nullptr;
};

}  // namespace Testing
