#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data/Reflected.h"

namespace Engine {

/// An image in RGBA8, loaded from a PNG file under `content/` (`"textures/Brick"` → `textures/Brick.png`).
class Texture : public Asset {
public:
    int Width() const { return width; }
    int Height() const { return height; }
    /// Rows from the top, four bytes a pixel.
    const std::vector<uint8_t>& Pixels() const { return pixels; }

    static std::unique_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace Engine
