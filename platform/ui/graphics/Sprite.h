#pragma once

#include "platform/core/math/Geometry.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector4.h"
#include "platform/data/Reflected.h"

namespace Engine {

class Texture;

/// A picture cut out of a texture, for interface images:
///
///     {"type": "Sprite", "Texture": "textures/ui/Icons", "Position": [0, 64], "Size": [64, 64],
///      "Border": [8, 8, 8, 8]}
///
/// A size of zero takes the whole texture.
class Sprite : public Asset {
public:
    const Engine::Texture* Texture = nullptr;  ///< the image it is cut from; may be empty (draws nothing)
    Vector2 Position;  ///< lower-left corner of the cut-out in the texture, pixels from the bottom-left, >= 0
    Vector2 Size;      ///< size of the cut-out, pixels, >= 0; zero: the whole texture
    Vector2 Pivot{0.5f, 0.5f};  ///< the sprite's centre point, fraction of its size, 0..1
    Vector4 Border;  ///< unstretched edges of a sliced image (left, bottom, right, top), pixels, >= 0
    float PixelsPerUnit = 100.0f;  ///< texture pixels per world unit, > 0

    /// The cut-out in texture pixels, from the bottom-left.
    Engine::Rect Rect() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("Texture", Texture);
        visit("Position", Position);
        visit("Size", Size);
        visit("Pivot", Pivot);
        visit("Border", Border);
        visit("PixelsPerUnit", PixelsPerUnit);
    }
};

}  // namespace Engine
