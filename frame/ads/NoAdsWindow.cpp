#include "frame/ads/NoAdsWindow.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Shared {
namespace {

// Weak, so a HUD destroyed with its level is never asked.
struct Hook {
    Engine::Ref<Engine::Component> hud;
    void (*show)(Engine::Component&) = nullptr;
};

Hook& CurrentHook() {
    static Hook hook;
    return hook;
}

}  // namespace

void NoAdsWindow::Show() {
    Hook& hook = CurrentHook();
    if (Engine::Component* hud = hook.hud.Get(); hud != nullptr && hook.show != nullptr) {
        hook.show(*hud);
    }
}

void NoAdsWindow::SetHud(Engine::Component& hud, void (*show)(Engine::Component& hud)) {
    CurrentHook() = {&hud, show};
}

}  // namespace Shared
