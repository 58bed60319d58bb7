#pragma once

#include "citylife/ai/AiAction.h"

namespace MainProject {

class ICar;
class ICarInputProvider;

/// Base of every action asset for cars: valid only for a target that carries a car.
class AiActionCarBaseConfig : public AiActionConfig {
public:
    bool IsValidFor(ISceneObject& target) const override;
};

/// What the car actions share without their asset type.
struct AiActionCarParts {
    ICar* Car = nullptr;
    ICarInputProvider* InputProvider = nullptr;

    /// Looks the parts up on the target; without a car, logs "Car are null on action " + the name.
    static AiActionCarParts Find(ISceneObject& target, const std::string& actionName);
};

/// An action of a car; it keeps the empty interrupt sequence.
template <class TConfig>
class AiActionCarBase : public AiActionWithConfig<TConfig> {
public:
    AiActionCarBase(ISceneObject& target, const TConfig& config)
        : AiActionWithConfig<TConfig>(target, config), parts(AiActionCarParts::Find(target, config.Name())) {}

    /// Null when the target carries no car.
    ICar* Car() const { return parts.Car; }
    ICarInputProvider* InputProvider() const { return parts.InputProvider; }

private:
    AiActionCarParts parts;
};

}  // namespace MainProject
