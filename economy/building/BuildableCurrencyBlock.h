#pragma once

#include "economy/building/BuildableInfo.h"
#include "frame/currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector3.h"

namespace Engine {
class SceneObject;
class Template;
class Text;
class Transform;
}  // namespace Engine

namespace MainProject {

/// One price block of a build (or repair) zone: a currency visual and a world label with the count
/// still to pay.
class BuildableCurrencyBlock : public Engine::Component {
public:
    /// Takes the price entry: full scale, the currency's visual and colour, the full count shown.
    void Initialize(const BuildableInfo& info);
    /// Flies one currency visual from `unitPosition` to `specificTarget` (to `visualTransform` when
    /// null).
    void ShowFlyingMoney(Engine::Vector3 unitPosition, const Engine::Transform* specificTarget);
    /// Shows `CurrentCount` on the label.
    void UpdateVisual();
    /// Subtracts from the count without showing it.
    void RemoveCount(int count) { currentCount -= count; }
    /// Sets the count and shows it.
    void SetCurrentCount(int count);

    int CurrentCount() const { return currentCount; }
    MainProject::CurrencyType Currency() const { return currency; }
    /// Taken from the object pool; goes back to it when its zone is disabled.
    bool PushToCache() const { return pushToCache; }
    void SetPushToCache(bool value) { pushToCache = value; }
    /// The currency's visual template, from the currency table.
    const Engine::Template* VisualTemplate() const { return visualTemplate; }
    /// The label, or null.
    Engine::Text* Label() const { return text.Get(); }
    /// The shown currency visual, or null.
    Engine::SceneObject* VisualObject() const { return visualObject.Get(); }

    void OnDisable() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("visualTransform", visualTransform);
        visit("useVisual", useVisual);
        visit("text", text);
    }

private:
protected:
    // Authored fields and state: protected, so tests can set them as a scene file would.
    bool pushToCache = false;
    MainProject::CurrencyType currency = MainProject::CurrencyType::Money;
    Engine::Ref<Engine::SceneObject> visualTransform;  // where the visual hangs and visuals land by default
    bool useVisual = true;
    Engine::Ref<Engine::SceneObject> visualObject;
    Engine::Ref<Engine::Text> text;
    const Engine::Template* visualTemplate = nullptr;
    int currentCount = 0;
};

}  // namespace MainProject
