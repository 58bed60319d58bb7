#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"

namespace Engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace Engine

namespace MainProject::FirePart {

/// The scorch of a flammable: moves the base, dim and outline colours of every renderer of the object
/// and its children from their authored values toward a dark, greyed target. The renderers keep their
/// shared materials until the first darkening step, which gives each one its own copies.
class FlammableRenderers {
public:
    /// How far the target goes toward opaque black, 0..1.
    static constexpr float DARK_FACTOR = 0.75f;
    /// How far the darkened target is then greyed, 0..1.
    static constexpr float DESATURATE_FACTOR = 0.5f;

    static constexpr const char* BASE_COLOR = "_BaseColor";
    static constexpr const char* COLOR_DIM = "_ColorDim";
    static constexpr const char* OUTLINE_COLOR = "_OutlineColor";

    /// What one renderer had as authored and where its colours go.
    struct RendererData {
        Engine::Ref<Engine::Renderer> Renderer;                        ///< null once destroyed
        std::vector<const Engine::Material*> OriginalSharedMaterials;  ///< as authored, one per sub-mesh
        std::vector<Engine::Material*> Materials;  ///< the renderer's own copies; empty until first used
        std::vector<Engine::Color> originalsColorBase;
        std::vector<Engine::Color> originalsColorDim;
        std::vector<Engine::Color> originalsOutlineColor;
        std::vector<Engine::Color> targetsColorBase;
        std::vector<Engine::Color> targetsColorDim;
        std::vector<Engine::Color> targetsOutlineColor;
    };

    /// Reads every renderer of the object and its children, inactive ones included.
    explicit FlammableRenderers(Engine::SceneObject& owner);

    /// The scorch, 0 (as authored) .. 1 (fully dark).
    float Factor() const { return currentFactor; }
    void SetFactor(float factor);
    /// The authored shared materials back on every renderer; the copies are dropped; factor 0.
    void Reset();

    /// The dark target of an authored colour.
    static Engine::Color Darkened(Engine::Color authored);

private:
    std::vector<RendererData> rendererDatas;
    float currentFactor = 0;
};

}  // namespace MainProject::FirePart
