#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector4.h"
#include "platform/data/Reflected.h"

namespace Engine {

class Texture;

/// How a surface is drawn: a shader name with named properties, a render queue, switchable passes, override
/// tags and keywords. Authored materials are read-only assets; renderers and images change copies of them.
///
///     {"type": "Material", "shader": "Lit", "renderQueue": 2000,
///      "colors": {"_BaseColor": [1, 0.5, 0.2, 1]}, "floats": {"_Smoothness": 0.3},
///      "textures": {"_BaseMap": "textures/Brick"}, "keywords": ["_EMISSION"], "tags": {"RenderType":
///      "Opaque"}}
class Material : public Asset {
public:
    static constexpr int QUEUE_GEOMETRY = 2000;
    static constexpr int QUEUE_TRANSPARENT = 3000;

    /// A changeable copy (not registered as an asset).
    std::unique_ptr<Material> Copy() const;

    const std::string& Shader() const { return shader; }

    /// Property ids are stable hashes of names, so code can cache them.
    static int PropertyToId(const std::string& name);

    void SetColor(const std::string& name, Color value) { colors[name] = value; }
    Color GetColor(const std::string& name) const;
    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { floats[name] = static_cast<float>(value); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetTexture(const std::string& name, const Texture* value) { textures[name] = value; }
    const Texture* GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset) { textureOffsets[name] = offset; }
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale) { textureScales[name] = scale; }
    Vector2 GetTextureScale(const std::string& name) const;

    int RenderQueue() const { return renderQueue; }
    void SetRenderQueue(int queue) { renderQueue = queue; }

    void SetShaderPassEnabled(const std::string& pass, bool enabled);
    bool GetShaderPassEnabled(const std::string& pass) const { return !disabledPasses.contains(pass); }
    void SetOverrideTag(const std::string& tag, const std::string& value) { tags[tag] = value; }
    std::string GetTag(const std::string& tag) const;
    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.contains(keyword); }

    /// The colour the window draws with: "_BaseColor", else "_Color", else white.
    Color MainColor() const;
    const Texture* MainTexture() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("shader", shader);
        visit("renderQueue", renderQueue);
        visit("colors", colors);
        visit("floats", floats);
        visit("textures", textures);
        visit("keywords", keywords);
        visit("tags", tags);
    }

private:
    std::string shader = "Lit";
    int renderQueue = QUEUE_GEOMETRY;
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, const Texture*> textures;
    std::map<std::string, Vector2> textureOffsets;
    std::map<std::string, Vector2> textureScales;
    std::set<std::string> disabledPasses;
    std::set<std::string> keywords;
    std::map<std::string, std::string> tags;
};

}  // namespace Engine
