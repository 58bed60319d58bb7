#pragma once

#include "frame/helpers/IResettable.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

/// An add-on on a gameplay camera template: told what the camera now follows, reset when the camera
/// goes back to the pool.
class ICameraModule : public virtual IResettable {
public:
    /// `target` is the followed object; null when there is none.
    virtual void SetTarget(Engine::SceneObject* target) = 0;
};

}  // namespace MainProject
