#pragma once

#include "frame/ids/IProxyId.h"
#include "frame/ids/IResetInObjectsPool.h"
#include "platform/core/Component.h"

namespace MainProject {

/// Component base that carries an object id: one id when the component is made (its object placed or
/// instantiated, pre-created pool instances included), a new one on every return to the pool.
class ProxyIdComponent : public Engine::Component,
                         public virtual IProxyId,
                         public virtual IResetInObjectsPool {
public:
    ProxyIdComponent();

    void ResetInObjectsPool() override;
    int ProxyId() const override { return proxyId; }

private:
    int proxyId;
};

}  // namespace MainProject
