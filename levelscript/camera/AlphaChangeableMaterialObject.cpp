/*
 * Fades an object's meshes by drawing them with transparent material copies whose alpha is stepped
 * down, and hands back the original materials once the fade up ends. The first alpha request
 * gathers the renderers, their materials and base colours; later requests only swap materials and
 * start a fade routine. The current alpha is shared by the fade, the disable path and the next
 * fade, so a reversed fade carries on from where it stopped. The copies must be on the renderers
 * before their alpha changes can be seen.
 */
#include "levelscript/camera/AlphaChangeableMaterialObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace MainProject {

TOWNHOLD_COMPONENT(AlphaChangeableMaterialObject);

namespace {

constexpr const char* COLOR_PROPERTY = "_BaseColor";

// Blend factors as the shaders number them: source alpha, one minus source alpha.
constexpr int BLEND_SRC_ALPHA = 5;
constexpr int BLEND_ONE_MINUS_SRC_ALPHA = 10;

// Depth writing stays on while blending, so the nearer surfaces of a faded mesh can still hide its
// farther ones. The outline scale goes to zero on the copy only; the shared material keeps its
// own.
void MakeTransparent(Engine::Material& material, bool useShadows) {
    material.SetInt("_ScrBlend", BLEND_SRC_ALPHA);
    material.SetInt("_DstBlend", BLEND_ONE_MINUS_SRC_ALPHA);
    material.SetInt("_ZWrite", 1);
    material.SetInt("_Surface", 1);
    material.SetRenderQueue(Engine::Material::QUEUE_TRANSPARENT);
    material.SetShaderPassEnabled("DepthOnly", false);
    material.SetShaderPassEnabled("SHADOWCASTER", useShadows);
    material.SetOverrideTag("RenderType", "Transparent");
    material.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
    material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetFloat("_OutlineScale", 0);
}

}  // namespace

void AlphaChangeableMaterialObject::SetAlphaState(bool useAlpha) {
    if (!isInitialized) {
        Initialize();
    }
    // Repeating the current state leaves a running fade alone instead of restarting it.
    if (useAlpha == onAlpha) {
        return;
    }
    onAlpha = useAlpha;
    // Two fades must not step the same alpha. Since that alpha is kept, a fade down reversed at
    // 0.6 climbs from 0.6 and does not jump.
    StopRoutine(alphaRoutine);
    alphaRoutine = {};
    if (alphaMeshInfos.empty()) {
        return;
    }
    if (useAlpha) {
        SetTransparentMaterials();
    }
    if (!GetObject().IsActiveInHierarchy()) {
        // No routine runs on a switched-off object: it takes its end state at once.
        currentAlpha = useAlpha ? minAlpha : 1;
        ApplyAlpha();
        if (!useAlpha) {
            SetDefaultMaterials();
        }
        return;
    }
    // Only a fade up restores the original materials at its end; a faded object has to keep its
    // copies.
    alphaRoutine = StartRoutine(ChangeAlphaRoutine(useAlpha, !useAlpha));
}

void AlphaChangeableMaterialObject::Initialize() {
    // Set before the search, so an object without renderers logs its error once and not on every
    // request.
    isInitialized = true;
    if (renderers.empty()) {
        for (Engine::MeshRenderer* found : GetObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            renderers.emplace_back(found);
        }
    }
    if (renderers.empty()) {
        Engine::Log::Error("Didn't set renderes for gameobject = " + GetObject().Name());
        return;
    }
    for (const auto& entry : renderers) {
        Engine::MeshRenderer* renderer = entry.Get();
        // Unset references and excluded renderers get no entry, so later material swaps never
        // touch them.
        if (renderer == nullptr || std::any_of(excludedRenderers.begin(), excludedRenderers.end(),
                                               [renderer](const auto& e) { return e.Get() == renderer; })) {
            continue;
        }
        AlphaMeshInfo info;
        info.Renderer = renderer;
        info.DefaultMaterials = renderer->SharedMaterials;
        // The copies and colours stay parallel to the renderer's slots. An empty slot adds a null
        // copy and a white filler colour, which keeps the indices after it aligned.
        for (const Engine::Material* shared : info.DefaultMaterials) {
            info.Materials.push_back(TransparentCopyOf(shared));
            info.MaterialsColors.push_back(shared != nullptr ? shared->GetColor(COLOR_PROPERTY)
                                                             : Engine::Color::White());
        }
        alphaMeshInfos.push_back(std::move(info));
    }
}

Engine::Material* AlphaChangeableMaterialObject::TransparentCopyOf(const Engine::Material* shared) {
    if (shared == nullptr) {
        return nullptr;
    }
    // Slots that share a material also share its copy, across renderers too. The list owns the
    // copies through pointers, so the raw pointers handed out stay valid when it grows.
    for (const auto& [source, copy] : transparentCopies) {
        if (source == shared) {
            return copy.get();
        }
    }
    std::unique_ptr<Engine::Material> copy = shared->Copy();
    MakeTransparent(*copy, useShadowsOnTransparent);
    Engine::Material* made = copy.get();
    transparentCopies.emplace_back(shared, std::move(copy));
    return made;
}

void AlphaChangeableMaterialObject::ApplyAlpha() {
    for (const AlphaMeshInfo& info : alphaMeshInfos) {
        for (size_t slot = 0; slot < info.Materials.size(); ++slot) {
            if (Engine::Material* material = info.Materials[slot]) {
                // Starts from the saved colour each time, so red, green and blue never drift; the
                // alpha is replaced, not multiplied.
                Engine::Color color = info.MaterialsColors[slot];
                color.a = currentAlpha;
                material->SetColor(COLOR_PROPERTY, color);
            }
        }
    }
}

void AlphaChangeableMaterialObject::SetTransparentMaterials() {
    showingCopies = true;
    for (const AlphaMeshInfo& info : alphaMeshInfos) {
        if (Engine::MeshRenderer* renderer = info.Renderer.Get()) {
            renderer->SetSharedMaterials({info.Materials.begin(), info.Materials.end()});
        }
    }
}

void AlphaChangeableMaterialObject::SetDefaultMaterials() {
    // The flag makes a second restore do nothing, as when destruction follows a disable that
    // already restored.
    if (!showingCopies) {
        return;
    }
    showingCopies = false;
    for (const AlphaMeshInfo& info : alphaMeshInfos) {
        if (Engine::MeshRenderer* renderer = info.Renderer.Get()) {
            renderer->SetSharedMaterials(info.DefaultMaterials);
        }
    }
}

Engine::Routine AlphaChangeableMaterialObject::ChangeAlphaRoutine(bool useFade, bool restoreOnComplete) {
    // The speed covers a full change of 1. With a fade time of 0.5 and an update of 0.05 it is 2
    // per second, or 0.1 per step, so going from 1 to 0.2 takes about eight steps.
    fadeSpeed = 1 / fadeTime;
    co_await Engine::WaitSeconds{fadeUpdate};
    while (true) {
        currentAlpha += (useFade ? -1.0f : 1.0f) * fadeSpeed * fadeUpdate;
        bool last = false;
        // Clamping makes the fade end exactly on its limit, and that value is applied before the
        // routine finishes or restores the materials.
        if (useFade && currentAlpha <= minAlpha) {
            currentAlpha = minAlpha;
            last = true;
        } else if (!useFade && currentAlpha >= 1) {
            currentAlpha = 1;
            last = true;
        }
        ApplyAlpha();
        if (last) {
            if (restoreOnComplete) {
                SetDefaultMaterials();
            }
            co_return;
        }
        co_await Engine::WaitSeconds{fadeUpdate};
    }
}

void AlphaChangeableMaterialObject::OnDisable() {
    // A pooled or hidden occluder comes back opaque; the see-through drops it at its next check.
    StopRoutine(alphaRoutine);
    alphaRoutine = {};
    // The alpha test catches a fade up under way, whose flag is already false while the copies are
    // still showing.
    if (onAlpha || currentAlpha < 1) {
        onAlpha = false;
        currentAlpha = 1;
        ApplyAlpha();
        SetDefaultMaterials();
    }
}

void AlphaChangeableMaterialObject::OnDestroy() {
    // The renderers must not keep pointers to the copies this component owns.
    SetDefaultMaterials();
}

}  // namespace MainProject
