#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Geometry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine {

class Texture;

/// Something the window draws for an object. Asking for `Materials()` makes per-renderer copies once and
/// detaches the renderer from its shared materials until shared ones are assigned again.
class Renderer : public Component {
public:
    std::vector<const Material*> SharedMaterials;  ///< the authored materials, one per sub-mesh
    int SortingOrder = 0;                          ///< draw order among transparent renderers
    bool CastShadows = true;

    ~Renderer() override;

    /// The per-renderer copies (made on first use from the shared ones).
    const std::vector<Material*>& Materials();
    Material* FirstMaterial();
    /// Assigns shared materials and drops the copies.
    void SetSharedMaterials(std::vector<const Material*> materials);
    void SetSharedMaterial(const Material* material) { SetSharedMaterials({material}); }
    /// What the window draws with: the copies when there are any, else the shared ones.
    std::vector<const Material*> EffectiveMaterials() const;
    /// The first of those, without making a list (per-frame drawing); null for none.
    const Material* FirstEffectiveMaterial() const;
    bool HasInstancedMaterials() const { return !instances.empty(); }

    /// World-space bounds of what is drawn.
    virtual Bounds WorldBounds() const;
    /// Drawn only while enabled on an active object.
    bool IsDrawn() const { return IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
    /// Every renderer that is drawn, in the order they were enabled.
    static const std::vector<Renderer*>& AllDrawn();

    template <class V>
    void VisitFields(V& visit) {
        visit("Materials", SharedMaterials);
        visit("SortingOrder", SortingOrder);
        visit("CastShadows", CastShadows);
    }

private:
    std::vector<std::unique_ptr<Material>> instances;
    std::vector<Material*> instancePointers;
};

/// The mesh of an object: a built-in shape, an OBJ asset, or one made at run time.
class MeshFilter : public Component {
public:
    PrimitiveShape Shape = PrimitiveShape::None;
    const Mesh* MeshAsset = nullptr;  ///< wins over `Shape` when set

    const Mesh* GetMesh() const;
    /// A mesh made and changed at run time (shared with whoever generates it).
    void SetGeneratedMesh(std::shared_ptr<Mesh> mesh) { generated = std::move(mesh); }
    Mesh* GeneratedMesh() const { return generated.get(); }

    template <class V>
    void VisitFields(V& visit) {
        visit("Shape", Shape);
        visit("Mesh", MeshAsset);
    }

private:
    std::shared_ptr<Mesh> generated;
};

class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;
};

/// A flat picture facing the object's forward, `Size` in world units.
class SpriteRenderer : public Renderer {
public:
    const Texture* Sprite = nullptr;
    Engine::Color Color = Engine::Color::White();
    Vector2 Size{1, 1};  ///< world units
    bool FlipX = false;
    bool FlipY = false;

    Bounds WorldBounds() const override;

    template <class V>
    void VisitFields(V& visit) {
        Renderer::VisitFields(visit);
        visit("Sprite", Sprite);
        visit("Color", Color);
        visit("Size", Size);
        visit("FlipX", FlipX);
        visit("FlipY", FlipY);
    }
};

/// Rendering settings that game code reads and changes.
class RenderSettings {
public:
    static float ShadowDistance() { return shadowDistance; }
    static void SetShadowDistance(float meters) { shadowDistance = meters; }

private:
    static inline float shadowDistance = 50;  ///< metres from the camera within which shadows are drawn
};

}  // namespace Engine
