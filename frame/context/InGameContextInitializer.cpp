#include "frame/context/InGameContextInitializer.h"

#include <memory>
#include <vector>

#include "frame/context/InGameContext.h"
#include "platform/core/Facilities.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"

namespace MainProject {
namespace {

// The unload notification comes after the scene's components are destroyed, so the handler is keyed
// by the initializer's address and never touches the initializer itself.
std::vector<const void*>& Subscriptions() {
    static std::vector<const void*> subscriptions;
    return subscriptions;
}

void Finish(const void* subscription) {
    Engine::SceneManager::SceneUnloaded.Unsubscribe(subscription);
    std::vector<const void*>& subscriptions = Subscriptions();
    for (auto it = subscriptions.begin(); it != subscriptions.end(); ++it) {
        if (*it == subscription) {
            subscriptions.erase(it);
            break;
        }
    }
    InGameContext::Current.reset();
}

/// The scene whose initializer made the current context.
struct ContextOrigin {
    const Engine::Scene* scene = nullptr;
    bool duplicateReported = false;
};

ContextOrigin& Origin() {
    static ContextOrigin origin;
    return origin;
}

void Install() {}

// A subscription left by one test must not drop the context of the next.
void Reset() {
    for (const void* subscription : Subscriptions()) {
        Engine::SceneManager::SceneUnloaded.UnsubscribeAll(subscription);
    }
    Subscriptions().clear();
    Origin() = ContextOrigin{};
}

}  // namespace

TOWNHOLD_COMPONENT(InGameContextInitializer);
TOWNHOLD_FACILITY(InGameContextInitializer, &Install, &Reset);

void InGameContextInitializer::Awake() {
    // One context per level scene: each one looks up every level service, so a scene that somehow holds
    // thousands of initializers would otherwise rebuild it thousands of times over a scan of the scene.
    ContextOrigin& origin = Origin();
    if (InGameContext::Current && origin.scene == GetObject().GetScene()) {
        if (!origin.duplicateReported) {
            origin.duplicateReported = true;
            Engine::Log::Error(
                "[InGameContext] Another InGameContextInitializer in the level; the level keeps its context");
        }
        return;
    }
    origin = ContextOrigin{GetObject().GetScene(), false};
    InGameContext::Current = std::make_unique<InGameContext>();
}

void InGameContextInitializer::Start() {
    const void* subscription = this;
    Subscriptions().push_back(subscription);
    Engine::SceneManager::SceneUnloaded.Subscribe(
        subscription, [subscription](const Engine::Scene&) { Finish(subscription); });
}

void InGameContextInitializer::OnLevelFinished(const Engine::Scene&) {
    Finish(this);
}

}  // namespace MainProject
