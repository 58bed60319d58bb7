/*
 * Blends the colours of an object's renderers between two stored sets, authored and darkened, by a
 * single factor. The constructor fills both sets for each material slot, SetFactor writes the mix
 * into the renderers' own material copies, and Reset hands the shared materials back. Each mix
 * starts from the stored authored colour and not from the one now shown, so repeated calls do not
 * pile up.
 */
#include "units/fire/FlammableRenderers.h"

#include <algorithm>

#include "frame/helpers/ColorExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace MainProject::FirePart {
namespace {

// A copy gets only the colours its authored material has, so a shader without them stays untouched.
void SetIfPresent(Engine::Material& copy, const Engine::Material* authored, const char* name,
                  Engine::Color from, Engine::Color to, float factor) {
    if (authored == nullptr || !authored->HasProperty(name)) {
        return;
    }
    copy.SetColor(name, from + (to - from) * factor);
}

}  // namespace

Engine::Color FlammableRenderers::Darkened(Engine::Color authored) {
    // White goes to 0.25 in each colour channel before the greying. The target's alpha is 1, so a
    // half transparent colour becomes more opaque: 0.5 turns into 0.875.
    const Engine::Color dark = Engine::Color::Lerp(authored, Engine::Color(0, 0, 0, 1), DARK_FACTOR);
    return Helpers::ColorExtensions::Desaturate(dark, DESATURATE_FACTOR);
}

FlammableRenderers::FlammableRenderers(Engine::SceneObject& owner) {
    // Particle effects are not renderers here, so every renderer found is a surface to scorch.
    for (Engine::Renderer* renderer : owner.GetComponentsInChildren<Engine::Renderer>(true)) {
        RendererData& data = rendererDatas.emplace_back();
        data.Renderer = renderer;
        data.OriginalSharedMaterials = renderer->SharedMaterials;
        for (const Engine::Material* material : data.OriginalSharedMaterials) {
            // An empty slot stores white only to keep the colour lists aligned by index with
            // OriginalSharedMaterials. That white is not applied, since SetIfPresent returns when
            // the authored material is null.
            const Engine::Color base =
                material != nullptr ? material->GetColor(BASE_COLOR) : Engine::Color::White();
            const Engine::Color dim =
                material != nullptr ? material->GetColor(COLOR_DIM) : Engine::Color::White();
            const Engine::Color outline =
                material != nullptr ? material->GetColor(OUTLINE_COLOR) : Engine::Color::White();
            data.originalsColorBase.push_back(base);
            data.originalsColorDim.push_back(dim);
            data.originalsOutlineColor.push_back(outline);
            data.targetsColorBase.push_back(Darkened(base));
            data.targetsColorDim.push_back(Darkened(dim));
            data.targetsOutlineColor.push_back(Darkened(outline));
        }
    }
}

void FlammableRenderers::SetFactor(float factor) {
    // Stored before the loop, so the factor holds even when no renderer is left to colour.
    currentFactor = Engine::Mathf::Clamp01(factor);
    for (RendererData& data : rendererDatas) {
        Engine::Renderer* renderer = data.Renderer.Get();
        if (renderer == nullptr) {
            continue;
        }
        // The renderer keeps its copies once made; asking again only guards against someone
        // having put shared materials back behind our back.
        data.Materials = renderer->Materials();
        // The renderer may have gained or lost slots since the constructor ran. Only slots present
        // in both lists have a copy to write and a stored colour to write into it.
        const size_t count = std::min(data.Materials.size(), data.OriginalSharedMaterials.size());
        for (size_t i = 0; i < count; ++i) {
            Engine::Material* copy = data.Materials[i];
            if (copy == nullptr) {
                continue;
            }
            const Engine::Material* authored = data.OriginalSharedMaterials[i];
            SetIfPresent(*copy, authored, BASE_COLOR, data.originalsColorBase[i], data.targetsColorBase[i],
                         currentFactor);
            SetIfPresent(*copy, authored, COLOR_DIM, data.originalsColorDim[i], data.targetsColorDim[i],
                         currentFactor);
            SetIfPresent(*copy, authored, OUTLINE_COLOR, data.originalsOutlineColor[i],
                         data.targetsOutlineColor[i], currentFactor);
        }
    }
}

void FlammableRenderers::Reset() {
    for (RendererData& data : rendererDatas) {
        if (Engine::Renderer* renderer = data.Renderer.Get()) {
            renderer->SetSharedMaterials(data.OriginalSharedMaterials);
        }
        data.Materials.clear();
    }
    // Factor 0 also lets FlammableObject::UpdateRenderers work again, which stops for good once
    // the factor has reached 1.
    currentFactor = 0;
}

}  // namespace MainProject::FirePart
