#pragma once

#include "frame/ids/IInitialize.h"
#include "frame/ids/IProxyId.h"
#include "frame/ids/IResetInObjectsPool.h"
#include "frame/ids/ISceneObject.h"
#include "frame/ids/ITeam.h"
#include "frame/ids/InGameObjectIdProxy.h"

namespace MainProject {

/// How every subsystem sees a thing of the world that lives and dies during play (units, cars, burning
/// objects, resource nodes). The small interfaces are virtual bases so that a kind may reach one of
/// them along several paths (a unit is an in-game object and a brain target, both seen as transforms).
class IInGameObject : public virtual ITeam,
                      public virtual ISceneObject,
                      public virtual IProxyId,
                      public virtual IResetInObjectsPool,
                      public virtual IInitialize {
public:
    /// The handle of the current life; null between the return to the pool and the next enable.
    virtual InGameObjectIdProxy CurrentObjectProxy() const = 0;
    virtual bool IsAlive() const = 0;
    virtual ChangeAliveEvent& OnChangeAlive() = 0;
};

}  // namespace MainProject
