#pragma once

#include "frame/ids/ISceneObject.h"

namespace MainProject {

class SoundBodyTypeConfig;

/// A thing that sounds when it collides, by what it is made of.
class ISoundBody : public virtual ISceneObject {
public:
    /// Its body type; null when it has none yet.
    virtual const SoundBodyTypeConfig* SoundBodyType() const = 0;
};

}  // namespace MainProject
