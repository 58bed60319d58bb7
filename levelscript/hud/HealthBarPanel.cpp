/*
 * Lends health bars to units and, late in each frame, switches them by need and pins the visible
 * ones over their targets. Add picks a template, takes a free bar from that template's stack or
 * makes one, and records it; Remove drops the record and returns the bar. Two maps carry the
 * recycling: caches leads from a template to its free bars, inverseMap from a bar back to its
 * template. A bar gets its target before it is switched on, because enabling it draws that
 * target's health.
 */
#include "levelscript/hud/HealthBarPanel.h"

#include <cstddef>

#include "frame/units/IUnit.h"
#include "levelscript/hud/HealthBar.h"
#include "levelscript/hud/WorldPinnedWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "units/UnitTypeConfig.h"
#include "units/health/IHealth.h"

namespace MainProject::UiPart {

TOWNHOLD_COMPONENT(HealthBarPanel);

void HealthBarPanel::Awake() {
    camera = Engine::Camera::Main();
}

void HealthBarPanel::Add(UnitPart::IHealth* health, UnitPart::IUnit* unit, Engine::Vector3 offset) {
    // The visibility rule needs a unit; structures with a health of their own carry no bar.
    if (health == nullptr || unit == nullptr) {
        return;
    }
    const UnitPart::UnitTypeConfig* type = unit->UnitType();
    const Engine::Template* source = type != nullptr && type->CustomHealthBar != nullptr
                                         ? type->CustomHealthBar
                                         : defaultHealthBarTemplate.asset;
    if (source == nullptr) {
        Engine::Log::Error("HealthBarPanel: no health bar template for " + health->sceneObject().Name());
        return;
    }
    HealthUI::HealthBar* bar = TakeBar(*source);
    if (bar == nullptr) {
        return;
    }
    // Comes before ShouldShow below, which reads the need that SetTarget works out.
    bar->SetTarget(health);
    HealthBarInfo info;
    info.HealthBar = bar;
    info.Health = health;
    info.Unit = unit;
    info.TargetTransform = &health->sceneObject();
    info.Offset = offset;
    activeInfos.push_back(info);
    const bool visible = ShouldShow(info, *bar);
    // Settled at once instead of waiting for LateUpdate; a unit at full health keeps its bar off.
    if (bar->GetObject().IsActiveSelf() != visible) {
        bar->GetObject().SetActive(visible);
    }
}

HealthUI::HealthBar* HealthBarPanel::TakeBar(const Engine::Template& source) {
    // The index operator creates an empty stack on a template's first use, and GiveBack counts on
    // finding it.
    std::vector<Engine::Ref<HealthUI::HealthBar>>& stack = caches[&source];
    // The last bar returned is reused first. Bars destroyed while waiting are dropped on the way:
    // with a live bar under a dead one, the dead one is popped and forgotten and the live one
    // returned.
    while (!stack.empty()) {
        const Engine::Ref<HealthUI::HealthBar> free = stack.back();
        stack.pop_back();
        if (HealthUI::HealthBar* bar = free.Get()) {
            return bar;
        }
        inverseMap.erase(free);
    }
    Engine::RectTransform* parent = root.Get();
    Engine::InstantiateParams params;
    // Without a root the bars hang under the panel itself, and LateUpdate then switches them but
    // does not pin them.
    params.parent = parent != nullptr ? &parent->GetTransform() : &GetTransform();
    params.worldSpace = false;
    // Made switched off, so that the first switch-on finds its target and shows its health.
    params.inactive = true;
    Engine::SceneObject& instance = Engine::Instantiate(source, params);
    HealthUI::HealthBar* bar = instance.GetComponent<HealthUI::HealthBar>();
    if (bar == nullptr) {
        Engine::Log::Error("HealthBarPanel: the bar template '" + source.Path() + "' has no HealthBar");
        // Nothing has been entered in inverseMap yet, so destroying the instance is all the
        // cleanup needed.
        Engine::SceneObject::Destroy(instance);
        return nullptr;
    }
    // Stays for as long as the bar is lent or waiting, so a reused bar needs no new entry.
    inverseMap[Engine::Ref<HealthUI::HealthBar>(bar)] = &source;
    return bar;
}

void HealthBarPanel::Remove(UnitPart::IHealth* health) {
    const Engine::Ref<UnitPart::IHealth> key(health);
    for (size_t i = 0; i < activeInfos.size(); ++i) {
        if (activeInfos[i].Health.Handle() == key.Handle() && activeInfos[i].Health.Get() == health) {
            // Copied out first, since the erase moves later records over this one. Erasing in
            // place keeps the rest in order.
            const Engine::Ref<HealthUI::HealthBar> bar = activeInfos[i].HealthBar;
            activeInfos.erase(activeInfos.begin() + static_cast<std::ptrdiff_t>(i));
            if (HealthUI::HealthBar* shown = bar.Get()) {
                GiveBack(*shown);
            }
            return;
        }
    }
}

void HealthBarPanel::GiveBack(HealthUI::HealthBar& bar) {
    // Ends the subscription, so a waiting bar no longer hears its old health, and fills both
    // images for the next user.
    bar.SetTarget(nullptr);
    const Engine::Ref<HealthUI::HealthBar> key(&bar);
    const auto made = inverseMap.find(key);
    // Either lookup failing ends in caches.end(), so one test covers a bar this panel did not make
    // and a template without a stack; such a bar is destroyed, not kept.
    const auto stack = made != inverseMap.end() ? caches.find(made->second) : caches.end();
    if (stack == caches.end()) {
        Engine::Log::Error("Can't cache bar!");
        Engine::SceneObject::Destroy(bar.GetObject());
        return;
    }
    bar.GetObject().SetActive(false);
    stack->second.push_back(key);
}

size_t HealthBarPanel::CachedCount(const Engine::Template* source) const {
    // Uses find, so asking about an unknown template gives 0 and adds no stack.
    const auto stack = caches.find(source);
    return stack != caches.end() ? stack->second.size() : 0;
}

bool HealthBarPanel::ShouldShow(const HealthBarInfo& info, const HealthUI::HealthBar& bar) {
    if (!bar.NeedShow()) {
        return false;
    }
    const UnitPart::IUnit* unit = info.Unit.Get();
    // A hurt unit that is gone or not available hides its bar, though the record stays until
    // Remove.
    return unit != nullptr && unit->IsAvailable();
}

void HealthBarPanel::LateUpdate() {
    Engine::RectTransform* rect = root.Get();
    for (const HealthBarInfo& info : activeInfos) {
        HealthUI::HealthBar* bar = info.HealthBar.Get();
        if (bar == nullptr) {
            continue;
        }
        const bool visible = ShouldShow(info, *bar);
        Engine::SceneObject& object = bar->GetObject();
        // Compares the bar's own switch, not its state in the hierarchy; under a switched-off
        // parent the latter would differ each frame and repeat the call.
        if (object.IsActiveSelf() != visible) {
            object.SetActive(visible);
        }
        if (!visible || rect == nullptr) {
            continue;
        }
        WorldPinnedWidgets::Pin(bar->GetTransform(), *rect, camera.Get(),
                                WorldPinnedWidgets::PointOver(info.TargetTransform.Get(), info.Offset));
    }
}

}  // namespace MainProject::UiPart
