#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Renderer;
class Texture;
}  // namespace Engine

namespace MainProject {

struct EmojiInfo;

/// Swaps the picture of the emoji template.
class EmojiVisualChangerBase : public Engine::Component {
public:
    virtual void ChangeVisual(const EmojiInfo& info) = 0;
    virtual void ChangeVisual(const Engine::Texture* texture) = 0;
};

/// Sets the main texture of the emoji renderer's own material.
class EmojiVisualChangerMaterial : public EmojiVisualChangerBase {
public:
    void ChangeVisual(const EmojiInfo& info) override;
    void ChangeVisual(const Engine::Texture* texture) override;

    /// The picture shown now; null before the first change.
    const Engine::Texture* Shown() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("estimatedParticle", estimatedParticle);
    }

private:
    Engine::Ref<Engine::Renderer> estimatedParticle;  // the renderer whose quads show the picture
};

}  // namespace MainProject
