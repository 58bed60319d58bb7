#pragma once

namespace MainProject {

/// Called by the object pool on the components of an object given back, after switching it off.
class IResetInObjectsPool {
public:
    virtual ~IResetInObjectsPool() = default;
    virtual void ResetInObjectsPool() = 0;
};

}  // namespace MainProject
