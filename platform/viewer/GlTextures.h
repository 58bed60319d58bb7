#pragma once

namespace Engine {

class Texture;

/// Textures uploaded to the window's OpenGL context, once each, for the world and the canvas.
class GlTextures {
public:
    /// The OpenGL name of the texture (0 for none or an empty one).
    static unsigned Of(const Texture* texture);
    /// Frees every uploaded texture (when the window closes).
    static void Release();
};

}  // namespace Engine
