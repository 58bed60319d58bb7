#pragma once

namespace MainProject {

class BrainConfig;

/// An object that carries a utility-AI brain asset. Kinds without a brain keep the empty answer.
class IBrainTarget {
public:
    virtual ~IBrainTarget() = default;
    virtual const BrainConfig* CurrentBrain() const { return nullptr; }
    virtual void SetCurrentBrain(const BrainConfig*) {}
};

}  // namespace MainProject
