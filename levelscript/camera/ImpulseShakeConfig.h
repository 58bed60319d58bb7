#pragma once

#include "frame/shakes/BaseShakeConfig.h"

namespace Engine {
class ImpulseDefinition;
class NoiseProfile;
}  // namespace Engine

namespace MainProject {

/// A blast felt through the camera system's impulses, with a noise of its own while it lasts.
///
///     {"type": "ImpulseShakeConfig", "ImpulseDefinition": "shakes/ExplosionImpulse",
///      "SecondaryNoise": "shakes/ExplosionNoise"}
class ImpulseShakeConfig : public BaseShakeConfig {
public:
    const Engine::ImpulseDefinition* ImpulseDefinition = nullptr;  ///< the impulse raised; empty raises none
    const Engine::NoiseProfile* SecondaryNoise =
        nullptr;  ///< the live camera's noise while shaken; may be empty

    template <class V>
    void VisitFields(V& visit) {
        BaseShakeConfig::VisitFields(visit);
        visit("ImpulseDefinition", ImpulseDefinition);
        visit("SecondaryNoise", SecondaryNoise);
    }
};

}  // namespace MainProject
