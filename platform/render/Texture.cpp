/*
 * Turns PNG files into RGBA8 textures, registering its decoder for "png" during static
 * initialisation; decoded files and caller-made pixels both end in FromPixels, which checks size
 * against data.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"

namespace Engine {
namespace {

std::unique_ptr<Asset> LoadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, so the byte count
    // below multiplies by 4, not by channels.
    stbi_uc* decoded = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        Log::Error("[Texture] " + file.string() + ": not a readable image (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<uint8_t> pixels(decoded, decoded + bytes);
    stbi_image_free(decoded);
    return Texture::FromPixels(width, height, std::move(pixels));
}

const bool PNG_LOADER = [] {
    AssetDatabase::RegisterFileLoader("png", &LoadPng);
    return true;
}();

}  // namespace

// A mismatch yields an empty 0x0 texture, not null: 2x2 needs exactly 16 bytes.
std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_unique<Texture>();
    if (width > 0 && height > 0 &&
        rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        texture->width = width;
        texture->height = height;
        texture->pixels = std::move(rgba);
    }
    return texture;
}

}  // namespace Engine
