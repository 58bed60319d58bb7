#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace MainProject {

class Brain;
class BrainConfig;
class ISceneObject;

/// The level's utility-AI brains, one per object that carries a brain asset, stepped once a frame in
/// registration order with the game time.
///
/// A step may change the list (a unit killed by another's attack leaves it): each pass steps the brains
/// registered when it began, skipping those removed since; a brain removed during its own step makes no
/// new choice and goes once that step returns; one added is first stepped in the next frame.
class AiController : public Engine::Component {
public:
    AiController();
    ~AiController() override;

    void Update() override;

    /// Appends a new brain of the asset for the target; nothing for an empty target or asset.
    void AddObject(ISceneObject* target, const BrainConfig* brainConfig);
    /// Disposes and removes every brain of the target; the others keep their order.
    void RemoveObject(ISceneObject* target);
    /// Steps every brain once with the current game time.
    void UpdateBrains();

    /// In registration order.
    const std::vector<std::unique_ptr<Brain>>& Brains() const { return brains; }
    /// The target's first brain, or null.
    Brain* FindBrain(const ISceneObject* target) const;

    template <class V>
    void VisitFields(V&) {}

private:
    std::vector<std::unique_ptr<Brain>> brains;
    std::vector<Brain*> pass;                      // the brains of the running pass, null once removed
    std::vector<std::unique_ptr<Brain>> leftover;  // removed during a pass, freed when it ends
    Brain* stepping = nullptr;
    bool inPass = false;
};

}  // namespace MainProject
