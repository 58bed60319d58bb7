/*
 * Owns the brains and steps them over a snapshot of raw pointers, so that a step may add or remove
 * brains. Removal during a pass blanks the snapshot entry and parks the brain in leftover, which
 * keeps its memory alive until the pass ends.
 */
#include "citylife/ai/AiController.h"

#include <algorithm>

#include "citylife/ai/Brain.h"
#include "citylife/ai/BrainConfig.h"
#include "platform/core/Time.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AiController);

AiController::AiController() = default;
AiController::~AiController() = default;

void AiController::Update() {
    UpdateBrains();
}

void AiController::AddObject(ISceneObject* target, const BrainConfig* brainConfig) {
    if (target == nullptr || brainConfig == nullptr) {
        return;
    }
    brains.push_back(brainConfig->CreateInstance(*target));
}

void AiController::RemoveObject(ISceneObject* target) {
    for (auto it = brains.begin(); it != brains.end();) {
        Brain& brain = **it;
        // Brains whose owner no longer exists are swept out too, whichever target was asked for.
        if (&brain.Target() != target && brain.TargetExists()) {
            ++it;
            continue;
        }
        brain.MarkRemoved();
        if (inPass) {
            // Blanking instead of erasing keeps the pass's index right; the loop skips null
            // entries.
            std::replace(pass.begin(), pass.end(), &brain, static_cast<Brain*>(nullptr));
            // Its own step is still running: the sequences on its stack must outlive that step.
            if (&brain != stepping) {
                brain.Dispose();
            }
            leftover.push_back(std::move(*it));
        } else {
            brain.Dispose();
        }
        // In a pass the pointer has been moved out by now, so the erase frees nothing; outside one
        // it destroys the brain.
        it = brains.erase(it);
    }
}

void AiController::UpdateBrains() {
    // A nested call would rebuild the snapshot under the running loop.
    if (inPass) {
        return;
    }
    const float time = Engine::Time::GameTime();
    pass.clear();
    for (const auto& brain : brains) {
        pass.push_back(brain.get());
    }
    inPass = true;
    for (size_t i = 0; i < pass.size(); ++i) {
        Brain* brain = pass[i];
        if (brain == nullptr) {
            continue;
        }
        if (!brain->TargetExists()) {
            // Destroyed without leaving: nothing of it may be touched any more.
            RemoveObject(&brain->Target());
            continue;
        }
        stepping = brain;
        brain->Update(time);
        stepping = nullptr;
        // Removed during its own step, so its disposal was put off until here; leftover still
        // holds it.
        if (brain->IsRemoved()) {
            brain->Dispose();
        }
    }
    inPass = false;
    leftover.clear();
}

Brain* AiController::FindBrain(const ISceneObject* target) const {
    for (const auto& brain : brains) {
        if (&brain->Target() == target) {
            return brain.get();
        }
    }
    return nullptr;
}

}  // namespace MainProject
