#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class Camera;
class Canvas;

/// Something on a canvas that can be drawn and touched. The graphic itself is state only: the window draws
/// the kinds it knows (images, raw images, texts); a graphic of any other kind draws nothing but still takes
/// touches on its rectangle.
class Graphic : public Component {
public:
    Engine::Color Color =
        Engine::Color::White();  ///< tint, linear RGBA 0..1; alpha multiplies with the canvas groups
    bool RaycastTarget = true;   ///< whether touches on its rectangle stop here

    template <class V>
    void VisitFields(V& visit) {
        visit("Color", Color);
        visit("RaycastTarget", RaycastTarget);
        visit("Material", authoredMaterial);
    }

    /// The rectangle of its object; null when the object has none (then it cannot be touched).
    RectTransform* GetRectTransform() const;
    /// The nearest canvas on its object or above it.
    Canvas* GetCanvas() const;

    /// The material in use: one set at run time, else the authored one, else the shared default.
    const Engine::Material& GetMaterial() const;
    /// Gives the graphic a material of its own (typically a copy of `GetMaterial()`); null goes back to the
    /// authored one.
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    /// The material set at run time, or null.
    Engine::Material* RuntimeMaterial() const { return runtimeMaterial.get(); }

    /// Its alpha times the canvas groups' above it.
    float EffectiveAlpha() const;
    /// Whether the window has anything to draw for it.
    virtual bool DrawsContent() const { return false; }
    /// Whether a screen point seen through `eventCamera` (null: an overlay canvas) lies on it.
    virtual bool HitsScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const;

private:
    const Engine::Material* authoredMaterial = nullptr;
    std::shared_ptr<Engine::Material> runtimeMaterial;
    OwnRect ownRect;
};

}  // namespace Engine
