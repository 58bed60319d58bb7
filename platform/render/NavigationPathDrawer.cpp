/*
 * Keeps a shared list of the enabled path drawers, which each one joins in OnEnable and leaves in
 * OnDisable. The list holds plain pointers and owns nothing, so a drawer must be disabled before
 * it is destroyed.
 */
#include "platform/render/NavigationPathDrawer.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"

namespace Engine {
namespace {

std::vector<NavigationPathDrawer*>& Enabled() {
    static std::vector<NavigationPathDrawer*> enabled;
    return enabled;
}

}  // namespace

TOWNHOLD_COMPONENT(NavigationPathDrawer);

void NavigationPathDrawer::OnEnable() {
    Enabled().push_back(this);
}

void NavigationPathDrawer::OnDisable() {
    auto& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

const std::vector<NavigationPathDrawer*>& NavigationPathDrawer::AllEnabled() {
    return Enabled();
}

}  // namespace Engine
