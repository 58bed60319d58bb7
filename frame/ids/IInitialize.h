#pragma once

namespace MainProject {

/// Called by the object pool on the components of an object it hands out, after switching it on.
class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void Initialize() = 0;
};

}  // namespace MainProject
