#pragma once

#include "platform/core/Component.h"

namespace MainProject {

/// The level's ambient sound source.
class SoundAmbientController : public Engine::Component {
public:
    /// The scene's ambient controller (the first found), else a new instance of the resource template
    /// "AmbientController-Default"; null when the game has no such template.
    static SoundAmbientController* GetOrCreate();

    template <class V>
    void VisitFields(V&) {}
};

}  // namespace MainProject
