#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

namespace Engine {
class Material;
}

namespace Shared::LoadingPart {

/// Scrolls the texture of the raw image on its object, on a material copy of its own. Real time, so the
/// background of the loading screen keeps moving during a pause.
class UVMaterialMover : public Engine::Component {
public:
    /// The texture offset now, texture units.
    Engine::Vector2 Offset() const { return offset; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("offsetSpeed", offsetSpeed);
        visit("offsetName", offsetName);
    }

private:
    Engine::Vector2 offset;
    Engine::Vector2 offsetSpeed{0.03f, 0.03f};  // texture units per real second
    std::shared_ptr<Engine::Material> movedMaterial;
    std::string offsetName = "_MainTex";  // the texture property moved
};

}  // namespace Shared::LoadingPart
