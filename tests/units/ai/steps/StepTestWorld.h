#pragma once

#include <memory>
#include <string>

#include "frame/context/InGameContext.h"
#include "frame/tags/InGameContainer.h"
#include "frame/tags/ObjectTag.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "support/FakeUnit.h"
#include "support/FakeWeapon.h"
#include "support/TestWorld.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"
#include "units/control/UserUnitController.h"
#include "units/movement/BaseUnitInputProvider.h"
#include "units/movement/UnitFaceController.h"

namespace Testing {

/// A unit that may sit in a car.
class StepTestUnit : public FakeUnit {
public:
    MainProject::CarObject* CurrentCar() const override { return car; }
    MainProject::CarObject* car = nullptr;
};

/// A level with a tag registry and a player record: a walker with steering, a weapon owner and a face
/// controller at the origin, and units placed by the test. Steps are built and driven by hand.
class StepTestWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        MainProject::InGameContext::Current = std::make_unique<MainProject::InGameContext>();
        Engine::SceneObject& object = Make("Walker");
        walker = &object.AddComponent<StepTestUnit>();
        input = &object.AddComponent<MainProject::UnitPart::BaseUnitInputProvider>();
        weapons = &object.AddComponent<FakeWeaponOwner>();
        face = &object.AddComponent<MainProject::UnitPart::UnitFaceController>();
    }
    void TearDown() override {
        MainProject::InGameContext::Current.reset();
        TestWorld::TearDown();
    }

    StepTestUnit& Unit(const std::string& name, Engine::Vector3 at,
                       const MainProject::ObjectTag* tag = nullptr) {
        Engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(at);
        StepTestUnit& unit = object.AddComponent<StepTestUnit>();
        if (tag != nullptr) {
            MainProject::InGameContext::Current->Container->AddTag(&unit, tag);
        }
        return unit;
    }
    void MakePlayer(StepTestUnit& unit) {
        MainProject::InGameContext::Current->UserUnitController->SetTarget(unit.CurrentUnitProxy());
    }
    /// A new step of the asset for the walker, entered as a start step.
    template <class Step>
    std::unique_ptr<Step> Build(const MainProject::SimpleAI::SimpleAIStepConfigBase& config) {
        config.Unit = walker;
        std::unique_ptr<MainProject::SimpleAI::SimpleAIStepBase> built = config.GenerateStepImplementation();
        std::unique_ptr<Step> step(static_cast<Step*>(built.release()));
        step->Enter(nullptr);
        return step;
    }
    /// Game time passes by `seconds` in frames of 0.1 s.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1); }

    StepTestUnit* walker = nullptr;
    MainProject::UnitPart::BaseUnitInputProvider* input = nullptr;
    FakeWeaponOwner* weapons = nullptr;
    MainProject::UnitPart::UnitFaceController* face = nullptr;
    MainProject::ObjectTag prey;
};

}  // namespace Testing
