/*
 * Stores and looks up named shader properties, one ordered map per kind, and answers with a
 * neutral default when a name was not set. The getters only search, so asking for a name does not
 * make it present; a setter does. Copy gives callers their own set of maps to change, while
 * MainColor and MainTexture each choose between two property names.
 */
#include "platform/render/Material.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace Engine {

TOWNHOLD_REFLECTED(Material);

// Fields are copied one by one, so a new field must be added here too or copies lose it. Textures
// are copied as pointers, so both materials refer to the same ones.
std::unique_ptr<Material> Material::Copy() const {
    auto copy = std::make_unique<Material>();
    copy->shader = shader;
    copy->renderQueue = renderQueue;
    copy->colors = colors;
    copy->floats = floats;
    copy->textures = textures;
    copy->textureOffsets = textureOffsets;
    copy->textureScales = textureScales;
    copy->disabledPasses = disabledPasses;
    copy->keywords = keywords;
    copy->tags = tags;
    return copy;
}

int Material::PropertyToId(const std::string& name) {
    // FNV-1a, folded to a positive int: the same id for the same name in every run.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast makes bytes above 127 hash alike whether char is signed or not.
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return static_cast<int>(hash & 0x7fffffff);
}

Color Material::GetColor(const std::string& name) const {
    const auto found = colors.find(name);
    return found != colors.end() ? found->second : Color::White();
}

// Only the key's presence counts, so a texture set to null is still a property; offsets and scales
// are not looked at.
bool Material::HasProperty(const std::string& name) const {
    return colors.contains(name) || floats.contains(name) || textures.contains(name);
}

float Material::GetFloat(const std::string& name) const {
    const auto found = floats.find(name);
    return found != floats.end() ? found->second : 0.0f;
}

const Texture* Material::GetTexture(const std::string& name) const {
    const auto found = textures.find(name);
    return found != textures.end() ? found->second : nullptr;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    const auto found = textureOffsets.find(name);
    return found != textureOffsets.end() ? found->second : Vector2();
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    const auto found = textureScales.find(name);
    return found != textureScales.end() ? found->second : Vector2(1, 1);
}

void Material::SetShaderPassEnabled(const std::string& pass, bool enabled) {
    if (enabled) {
        disabledPasses.erase(pass);
    } else {
        disabledPasses.insert(pass);
    }
}

std::string Material::GetTag(const std::string& tag) const {
    const auto found = tags.find(tag);
    return found != tags.end() ? found->second : "";
}

Color Material::MainColor() const {
    if (const auto base = colors.find("_BaseColor"); base != colors.end()) {
        return base->second;
    }
    if (const auto color = colors.find("_Color"); color != colors.end()) {
        return color->second;
    }
    return Color::White();
}

// A "_BaseMap" stored as null falls through to "_MainTex" just like a missing one.
const Texture* Material::MainTexture() const {
    if (const Texture* base = GetTexture("_BaseMap")) {
        return base;
    }
    return GetTexture("_MainTex");
}

}  // namespace Engine
