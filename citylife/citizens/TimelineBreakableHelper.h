#pragma once

#include "frame/sound/receivers/SoundEventConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"
#include "platform/data/Template.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

/// Breaks a prop from a cutscene's signal (a kicked vending machine): a broken copy scattered from the
/// prop, an effect and a sound. `SpawnBreakable` has no caller in code.
class TimelineBreakableHelper : public Engine::Component {
public:
    /// Spawns the broken copy at the prop's pose, the effect and the sound.
    void SpawnBreakable();

    template <class V>
    void VisitFields(V& visit) {
        visit("breakableObjectTemplate", breakableObjectTemplate);
        visit("breakableTransform", breakableTransform);
        visit("particleTemplate", particleTemplate);
        visit("particleOffset", particleOffset);
        visit("breakSound", breakSound);
    }

private:
    const Engine::Template* breakableObjectTemplate = nullptr;  // the broken copy; optional
    Engine::Ref<Engine::SceneObject> breakableTransform;        // the prop; empty: this object
    const Engine::Template* particleTemplate = nullptr;         // the effect; optional
    Engine::Vector3 particleOffset;                             // metres, turned with the prop
    const SoundPart::SoundEventConfig* breakSound = nullptr;
};

}  // namespace MainProject
