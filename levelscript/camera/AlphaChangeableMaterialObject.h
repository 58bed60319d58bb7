#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "levelscript/camera/IAlphaChangeableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Color.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace MainProject {

/// An occluder that fades its meshes to `minAlpha` while it hides the player. It owns one transparent
/// copy per shared material of the object and gives the renderers their own materials back once a fade
/// up completes.
class AlphaChangeableMaterialObject : public Engine::Component, public IAlphaChangeableObject {
public:
    /// One renderer's fading state.
    struct AlphaMeshInfo {
        Engine::Ref<Engine::MeshRenderer> Renderer;
        std::vector<Engine::Material*> Materials;               ///< the transparent copies, one per slot
        std::vector<const Engine::Material*> DefaultMaterials;  ///< the renderer's own shared materials
        std::vector<Engine::Color> MaterialsColors;             ///< each slot's "_BaseColor" before fading
    };

    void SetAlphaState(bool useAlpha) override;

    float CurrentAlpha() const { return currentAlpha; }
    float MinAlpha() const { return minAlpha; }
    const std::vector<AlphaMeshInfo>& MeshInfos() const { return alphaMeshInfos; }

    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void VisitFields(V& visit) {
        visit("minAlpha", minAlpha);
        visit("fadeTime", fadeTime);
        visit("useShadowsOnTransparent", useShadowsOnTransparent);
        visit("fadeUpdate", fadeUpdate);
        visit("renderers", renderers);
        visit("excludedRenderers", excludedRenderers);
    }

private:
    void Initialize();
    Engine::Material* TransparentCopyOf(const Engine::Material* shared);
    void ApplyAlpha();
    void SetTransparentMaterials();
    void SetDefaultMaterials();
    Engine::Routine ChangeAlphaRoutine(bool useFade, bool restoreOnComplete);

    bool onAlpha = false;
    bool isInitialized = false;
    float minAlpha = 0.2f;  // alpha of a faded object, 0..1
    float fadeTime = 0.5f;  // seconds of game time of a full fade between 1 and 0, > 0
    bool useShadowsOnTransparent = false;
    float fadeUpdate = 0.05f;  // seconds of game time per fade step, > 0
    float fadeSpeed = 0;
    float currentAlpha = 1;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;  // empty: every mesh renderer below
    std::vector<Engine::Ref<Engine::MeshRenderer>> excludedRenderers;
    std::vector<AlphaMeshInfo> alphaMeshInfos;
    Engine::RoutineHandle alphaRoutine;
    bool showingCopies = false;  // the renderers draw the transparent copies
    // The transparent copies, keyed by the shared material they were made from.
    std::vector<std::pair<const Engine::Material*, std::unique_ptr<Engine::Material>>> transparentCopies;
};

}  // namespace MainProject
