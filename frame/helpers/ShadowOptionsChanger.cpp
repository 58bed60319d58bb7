/*
 * Swaps the engine-wide shadow distance on waking and puts the saved one back on destruction, so
 * overlapping instances must be destroyed in reverse order.
 */
#include "frame/helpers/ShadowOptionsChanger.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Renderer.h"

namespace Helpers {

TOWNHOLD_COMPONENT(ShadowOptionsChanger);

void ShadowOptionsChanger::Awake() {
    // Must be read before the write below, which replaces it.
    oldShadowDistance = Engine::RenderSettings::ShadowDistance();
    Engine::RenderSettings::SetShadowDistance(shadowDistance);
}

void ShadowOptionsChanger::OnDestroy() {
    Engine::RenderSettings::SetShadowDistance(oldShadowDistance);
}

}  // namespace Helpers
