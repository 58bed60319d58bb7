#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "support/TestWorld.h"

namespace Testing {

/// A component that writes "label:Hook" to the hook log for every hook the engine calls, and can run
/// an extra action inside any of them.
class HookRecorder : public Engine::Component {
public:
    std::string label = "c";
    std::function<void(HookRecorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    float lastDeltaTime = -1;

    template <class V>
    void VisitFields(V& visit) {
        visit("label", label);
    }

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override {
        ++updates;
        lastDeltaTime = Engine::Time::DeltaTime();
        if (onUpdate)
            onUpdate(*this);
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* hook, const std::function<void(HookRecorder&)>& action) {
        HookLog::Add(label + ":" + hook);
        if (action)
            action(*this);
    }
};

/// Wakes before every other component (like a level's context initializer).
class EarlyHookRecorder : public HookRecorder {
public:
    int WakePriority() const override { return -100; }
};

}  // namespace Testing
