/*
 * Drives a graph of step objects, one of them current at a time. Updates add up game time; once
 * the current step's think delay has passed, the controller either moves to another step or lets
 * the current one act. Graph steps and pushed custom steps are owned by separate lists, while the
 * current step and the links between steps are plain pointers into them. Dropped steps are parked
 * until the outermost guarded call ends, because a step may change the controller from inside its
 * own methods.
 */
#include "units/ai/SimpleAIController.h"

#include <algorithm>
#include <unordered_map>

#include "frame/units/IUnit.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"
#include "units/ai/SimpleAIStepBase.h"
#include "units/ai/SimpleAIStepConfigBase.h"
#include "units/ai/SimpleBrainConfig.h"

namespace MainProject::SimpleAI {

TOWNHOLD_COMPONENT(SimpleAIController);

// Counts nested calls and frees the parked steps when the count is back at zero. If a step calls
// RemoveCustomAIStep from its Update, the depth goes 1, 2, 1, and the popped step lives until the
// controller's Update returns.
class SimpleAIController::CallScope {
public:
    explicit CallScope(SimpleAIController& controller) : controller(controller) { ++controller.callDepth; }
    ~CallScope() {
        if (--controller.callDepth == 0) {
            controller.retired.clear();
        }
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    SimpleAIController& controller;
};

SimpleAIController::SimpleAIController() = default;
SimpleAIController::~SimpleAIController() = default;

void SimpleAIController::Awake() {
    ChangeBrain(defaultBrainConfig);
}

void SimpleAIController::OnEnable() {
    RebootBrain();
}

void SimpleAIController::Update() {
    if (currentStep == nullptr) {
        return;
    }
    CallScope scope(*this);
    lastCheckTime += Engine::Time::DeltaTime();
    if (lastCheckTime < currentStep->ThinkDelay()) {
        return;
    }
    // A change uses up this tick, so the new step first acts after its own think delay.
    if (TryChangeStep()) {
        return;
    }
    // Surplus time is dropped: with a delay of 0.3 and frames of 0.125 seconds, the third frame
    // thinks at 0.375 and counting restarts from 0.
    lastCheckTime = 0;
    currentStep->Update();
}

UnitPart::IUnit* SimpleAIController::OwnUnit() const {
    return GetObject().GetComponent<UnitPart::IUnit>();
}

void SimpleAIController::ChangeBrain(const SimpleBrainConfig* newBrain) {
    if (newBrain == activeBrain) {
        return;
    }
    CallScope scope(*this);
    // The old step gets Exit here and again in RebootBrain, so a step's Exit must tolerate being
    // repeated.
    if (currentStep != nullptr) {
        currentStep->Exit();
    }
    // The old current step stays current until the restart below has exited it again.
    for (std::unique_ptr<SimpleAIStepBase>& step : steps) {
        // No links are cut here, since the graph goes as a whole and the restart retires the
        // custom steps that may still point into it.
        retired.push_back(std::move(step));
    }
    steps.clear();
    activeBrain = newBrain;
    if (newBrain == nullptr) {
        RebootBrain();
        return;
    }
    UnitPart::IUnit* unit = OwnUnit();
    std::unordered_map<const SimpleAIStepConfigBase*, SimpleAIStepBase*> built;
    // Building and linking are separate passes because an entry may name a step that comes later.
    // Entries that build nothing still get a null slot, which keeps these indexes equal to those
    // of StepsInfo.
    std::vector<SimpleAIStepBase*> byEntry;
    byEntry.reserve(newBrain->StepsInfo.size());
    for (const SimpleBrainConfig::BrainInfo& info : newBrain->StepsInfo) {
        if (info.AiStep == nullptr) {
            byEntry.push_back(nullptr);
            continue;
        }
        // The asset may serve many units, so this is only a hand-over value, which
        // SimpleAIStepBase::Initialize copies into the step.
        info.AiStep->Unit = unit;
        std::unique_ptr<SimpleAIStepBase> step = info.AiStep->GenerateStepImplementation();
        byEntry.push_back(step.get());
        if (step != nullptr) {
            built.emplace(info.AiStep, step.get());
            steps.push_back(std::move(step));
        }
    }
    for (size_t i = 0; i < byEntry.size(); ++i) {
        if (byEntry[i] == nullptr) {
            continue;
        }
        for (const SimpleAIStepConfigBase* next : newBrain->StepsInfo[i].NextSteps) {
            const auto found = built.find(next);
            if (found != built.end()) {
                byEntry[i]->NextSteps.push_back(found->second);
            }
        }
    }
    RebootBrain();
}

void SimpleAIController::RebootBrain() {
    CallScope scope(*this);
    if (currentStep != nullptr) {
        currentStep->Exit();
    }
    RetireCustomSteps();
    // Null entries were never added to steps, so the start step is the first one actually built.
    currentStep = steps.empty() ? nullptr : steps.front().get();
    lastCheckTime = 0;
    if (currentStep == nullptr) {
        return;
    }
    currentStep->Enter(nullptr);
    if (customStepConfig != nullptr) {
        // The custom step is built anew, so a pointer returned by an earlier push does not refer
        // to this one.
        SetCustomAIStep(customStepConfig);
    }
}

SimpleAIStepBase* SimpleAIController::SetCustomAIStep(const SimpleAIStepConfigBase* config) {
    if (config == nullptr) {
        return nullptr;
    }
    CallScope scope(*this);
    customStepConfig = config;
    config->Unit = OwnUnit();
    std::unique_ptr<SimpleAIStepBase> step = config->GenerateStepImplementation();
    if (step == nullptr) {
        return nullptr;
    }
    if (currentStep != nullptr) {
        currentStep->Exit();
    }
    // The link to the step below is what a later pop follows. Pushing A over S and then B over A
    // gives B, A, S, but only B's config is remembered for a restart.
    step->Enter(currentStep);
    currentStep = step.get();
    lastCheckTime = 0;
    customSteps.push_back(std::move(step));
    return currentStep;
}

void SimpleAIController::RemoveCustomAIStep() {
    if (currentStep == nullptr || currentStep->PreviousStep == nullptr) {
        return;
    }
    CallScope scope(*this);
    customStepConfig = nullptr;
    SimpleAIStepBase* popped = currentStep;
    popped->Exit();
    currentStep = popped->PreviousStep;
    currentStep->Enter(nullptr);
    lastCheckTime = 0;
    const auto owned = std::find_if(customSteps.begin(), customSteps.end(),
                                    [popped](const auto& step) { return step.get() == popped; });
    if (owned != customSteps.end()) {
        // A graph step is not found here and stays owned by steps. A custom one is moved out
        // before the erase, so it is parked and not destroyed while its own code may be running.
        std::unique_ptr<SimpleAIStepBase> step = std::move(*owned);
        customSteps.erase(owned);
        Retire(std::move(step));
    }
}

bool SimpleAIController::TryChangeStep() {
    if (currentStep == nullptr) {
        return false;
    }
    const bool ableExit = currentStep->AbleExit();
    // A step that refuses to exit can still be overtaken by a next step, but it cannot fall back
    // to its previous one.
    if (!ableExit && !currentStep->AbleStartNext()) {
        return false;
    }
    for (SimpleAIStepBase* next : currentStep->NextSteps) {
        if (next->AbleEnter()) {
            SwitchTo(next);
            return true;
        }
    }
    return ableExit && ExitPrevious();
}

bool SimpleAIController::ExitPrevious() {
    if (currentStep == nullptr || currentStep->PreviousStep == nullptr ||
        !currentStep->PreviousStep->AbleEnter()) {
        return false;
    }
    // A custom step left this way stays owned and its config stays remembered, unlike one popped
    // by RemoveCustomAIStep.
    currentStep->Exit();
    currentStep = currentStep->PreviousStep;
    // Null keeps the older step's own link; passing the step just left would make the two point at
    // each other.
    currentStep->Enter(nullptr);
    lastCheckTime = 0;
    return true;
}

void SimpleAIController::SwitchTo(SimpleAIStepBase* next) {
    SimpleAIStepBase* old = currentStep;
    old->Exit();
    currentStep = next;
    next->Enter(old);
    lastCheckTime = 0;
}

// The caller must first take the step's emptied slot out of its list, because unlink dereferences
// each entry left there.
void SimpleAIController::Retire(std::unique_ptr<SimpleAIStepBase> step) {
    const SimpleAIStepBase* gone = step.get();
    const auto unlink = [gone](const std::unique_ptr<SimpleAIStepBase>& other) {
        if (other->PreviousStep == gone) {
            other->PreviousStep = nullptr;
        }
    };
    std::for_each(steps.begin(), steps.end(), unlink);
    std::for_each(customSteps.begin(), customSteps.end(), unlink);
    retired.push_back(std::move(step));
}

void SimpleAIController::RetireCustomSteps() {
    while (!customSteps.empty()) {
        std::unique_ptr<SimpleAIStepBase> step = std::move(customSteps.back());
        customSteps.pop_back();
        Retire(std::move(step));
    }
}

}  // namespace MainProject::SimpleAI
