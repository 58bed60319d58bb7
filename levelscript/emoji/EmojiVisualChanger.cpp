/*
 * Puts a picture on the emoji's renderer and reads it back. The overload taking a table entry
 * forwards its sprite to the one taking a texture, so there is one place that writes. Sprite
 * renderers hold the picture in their own field, which is therefore both written and read apart
 * from the material.
 */
#include "levelscript/emoji/EmojiVisualChanger.h"

#include "levelscript/emoji/AllEmojiesConfig.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Renderer.h"

namespace MainProject {

TOWNHOLD_COMPONENT(EmojiVisualChangerMaterial);

namespace {
constexpr const char* MAIN_TEXTURE = "_BaseMap";
}

void EmojiVisualChangerMaterial::ChangeVisual(const EmojiInfo& info) {
    ChangeVisual(info.EmojiSprite);
}

void EmojiVisualChangerMaterial::ChangeVisual(const Engine::Texture* texture) {
    Engine::Renderer* renderer = estimatedParticle.Get();
    if (renderer == nullptr) {
        return;
    }
    if (Engine::Material* own = renderer->FirstMaterial()) {
        own->SetTexture(MAIN_TEXTURE, texture);
    }
    // A flat picture draws its sprite rather than its material's texture.
    if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer)) {
        sprite->Sprite = texture;
    }
}

const Engine::Texture* EmojiVisualChangerMaterial::Shown() const {
    Engine::Renderer* renderer = estimatedParticle.Get();
    if (const auto* sprite = dynamic_cast<const Engine::SpriteRenderer*>(renderer)) {
        return sprite->Sprite;
    }
    // A renderer without instanced materials has had no picture set through its material, so
    // nothing is reported rather than the template's texture.
    if (renderer == nullptr || !renderer->HasInstancedMaterials()) {
        return nullptr;
    }
    const Engine::Material* own = renderer->FirstMaterial();
    return own != nullptr ? own->MainTexture() : nullptr;
}

}  // namespace MainProject
