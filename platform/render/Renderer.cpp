/*
 * Keeps the list of enabled renderers, settles which materials each one draws with, and works out
 * world bounds. OnEnable and OnDisable maintain the list that AllDrawn exposes. Materials()
 * switches a renderer from its shared materials to private copies, and the effective-material
 * getters follow that switch without making copies themselves. Mesh and sprite bounds share one
 * corner transform.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace Engine {
namespace {

// The vector is never deleted, so renderers destroyed during program exit can still erase
// themselves from it.
std::vector<Renderer*>& Drawn() {
    static auto* drawn = new std::vector<Renderer*>;
    return *drawn;
}

Bounds TransformBounds(const Bounds& local, const Transform& transform) {
    const Vector3 min = local.Min();
    const Vector3 max = local.Max();
    // Starts as a point on the transformed box, since a box at zero would pull in the world
    // origin. Rotation can make any corner the outermost, so all eight are added: i = 5 picks
    // max.x, min.y, max.z.
    Bounds world(transform.TransformPoint(min), Vector3());
    for (int i = 0; i < 8; ++i) {
        world.Encapsulate(transform.TransformPoint(Vector3(
            (i & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y, (i & 4) != 0 ? max.z : min.z)));
    }
    return world;
}

}  // namespace

TOWNHOLD_COMPONENT(MeshFilter);
TOWNHOLD_COMPONENT(MeshRenderer);
TOWNHOLD_COMPONENT(SpriteRenderer);

Renderer::~Renderer() {
    std::erase(Drawn(), this);
}

const std::vector<Material*>& Renderer::Materials() {
    if (instances.empty()) {
        for (const Material* shared : SharedMaterials) {
            // A null slot gets a default material so that indices still match SharedMaterials.
            instances.push_back(shared != nullptr ? shared->Copy() : std::make_unique<Material>());
        }
        instancePointers.clear();
        for (const auto& instance : instances) {
            instancePointers.push_back(instance.get());
        }
    }
    return instancePointers;
}

Material* Renderer::FirstMaterial() {
    const std::vector<Material*>& materials = Materials();
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetSharedMaterials(std::vector<const Material*> materials) {
    SharedMaterials = std::move(materials);
    // Frees the copies, so pointers taken earlier from Materials() dangle after this call.
    instances.clear();
    instancePointers.clear();
}

std::vector<const Material*> Renderer::EffectiveMaterials() const {
    if (instances.empty()) {
        return SharedMaterials;
    }
    return std::vector<const Material*>(instancePointers.begin(), instancePointers.end());
}

const Material* Renderer::FirstEffectiveMaterial() const {
    if (!instancePointers.empty()) {
        return instancePointers.front();
    }
    return SharedMaterials.empty() ? nullptr : SharedMaterials.front();
}

Bounds Renderer::WorldBounds() const {
    return Bounds(GetTransform().Position(), Vector3());
}

void Renderer::OnEnable() {
    Drawn().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Drawn(), this);
}

// This is the live list: enabling or disabling a renderer while looping over it invalidates the
// iterators.
const std::vector<Renderer*>& Renderer::AllDrawn() {
    return Drawn();
}

const Mesh* MeshFilter::GetMesh() const {
    if (generated) {
        return generated.get();
    }
    return MeshAsset != nullptr ? MeshAsset : Mesh::Builtin(Shape);
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->GetMesh() : nullptr;
    return mesh != nullptr ? TransformBounds(mesh->LocalBounds(), GetTransform()) : Renderer::WorldBounds();
}

Bounds SpriteRenderer::WorldBounds() const {
    return TransformBounds(Bounds(Vector3(), Vector3(Size.x, Size.y, 0)), GetTransform());
}

}  // namespace Engine
