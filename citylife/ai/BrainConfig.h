#pragma once

#include "platform/data/Reflected.h"

namespace MainProject {

/// A utility-AI brain asset. Its scorers and actions come with the city-life subsystem; for now it is
/// the identity that a unit registers with the level's `AiController`.
class BrainConfig : public Engine::Asset {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
