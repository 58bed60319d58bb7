/*
 * Reads the SDK's game configuration when the component starts, and keeps nothing of it past that
 * call.
 */
#include "frame/ads/InterstitialInGameController.h"

#include "platform/data/TypeRegistry.h"
#include "platform/sdk/TavrelKit.h"

namespace Shared {

TOWNHOLD_COMPONENT(InterstitialInGameController);

void InterstitialInGameController::Start() {
    [[maybe_unused]] const Engine::TavrelKitGameConfig remote = Engine::TavrelKit::gameConfig();
}

}  // namespace Shared
