#pragma once

#include "frame/ids/ITransform.h"

namespace Engine {
class SceneObject;
}

namespace MainProject {

/// A component seen as the world thing it sits on: the tag registry and every search work on these.
class ISceneObject : public virtual ITransform {
public:
    virtual Engine::SceneObject& sceneObject() const = 0;
};

}  // namespace MainProject
