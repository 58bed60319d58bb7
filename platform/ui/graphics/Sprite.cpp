/*
 * Registers the sprite asset and works out its cut-out rectangle.
 */
#include "platform/ui/graphics/Sprite.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace Engine {

TOWNHOLD_REFLECTED(Sprite);

Engine::Rect Sprite::Rect() const {
    // One side at zero is enough: a size of 64 by 0 takes the whole texture and ignores Position.
    if ((Size.x <= 0.0f || Size.y <= 0.0f) && Texture != nullptr) {
        return Engine::Rect{0.0f, 0.0f, static_cast<float>(Texture->Width()),
                            static_cast<float>(Texture->Height())};
    }
    return Engine::Rect{Position.x, Position.y, Size.x, Size.y};
}

}  // namespace Engine
