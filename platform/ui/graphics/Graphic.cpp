/*
 * Works out on demand what drawing and touch handling need from a graphic: its rectangle, canvas,
 * material, combined alpha and hit test. The material comes from two slots, where the runtime one
 * hides the authored one.
 */
#include "platform/ui/graphics/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    return ownRect.Of(*this);
}

Canvas* Graphic::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>(true);
}

const Engine::Material& Graphic::GetMaterial() const {
    if (runtimeMaterial) {
        return *runtimeMaterial;
    }
    if (authoredMaterial != nullptr) {
        return *authoredMaterial;
    }
    // One instance serves every graphic without a material, and being static it outlives the
    // returned reference.
    static const Engine::Material defaultMaterial;
    return defaultMaterial;
}

void Graphic::SetMaterial(std::shared_ptr<Engine::Material> material) {
    runtimeMaterial = std::move(material);
}

float Graphic::EffectiveAlpha() const {
    return Color.a * CanvasGroup::EffectiveAlpha(GetObject());
}

// Without a rectangle the answer is false, and the null check must come before the dereference.
bool Graphic::HitsScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const {
    RectTransform* rect = GetRectTransform();
    return rect != nullptr &&
           RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

}  // namespace Engine
