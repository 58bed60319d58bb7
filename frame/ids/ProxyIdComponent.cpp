/*
 * Draws an id at construction and another on each pool return, which empties handles made before
 * it.
 */
#include "frame/ids/ProxyIdComponent.h"

namespace MainProject {

ProxyIdComponent::ProxyIdComponent() : proxyId(IProxyId::GetNext()) {}

void ProxyIdComponent::ResetInObjectsPool() {
    proxyId = IProxyId::GetNext();
}

}  // namespace MainProject
