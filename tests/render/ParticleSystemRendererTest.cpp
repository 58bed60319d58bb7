/*
 * Checks which texture and tint a particle renderer uses for its quads, depending on the materials
 * it was given. Renderers can share one material, but asking one for Materials() gives it copies
 * of its own, and edits to those must not show elsewhere. The tests compare texture pointers, so
 * they check which texture is chosen and not what it contains. The last test loads a real effect
 * from the content and needs those assets to be present.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::Color;
using Engine::Material;
using Engine::ParticleSystemRenderer;
using Engine::Texture;

// One opaque RGBA pixel. The shade merely tells textures apart for a reader, as the tests go by
// address.
std::unique_ptr<Texture> OnePixel(uint8_t red) {
    return Texture::FromPixels(1, 1, {red, 0, 0, 255});
}

class ParticleSystemRendererTest : public TestWorld {
protected:
    // The particle system is added before its renderer. The material is passed as a plain pointer
    // and stays the caller's, and null is accepted.
    ParticleSystemRenderer& MakeEffect(const char* name, const Material* material) {
        Engine::SceneObject& object = Make(name);
        object.AddComponent<Engine::ParticleSystem>();
        auto& renderer = object.AddComponent<ParticleSystemRenderer>();
        renderer.SetSharedMaterial(material);
        return renderer;
    }
};

// Two effects share one material; one of them changes its own copy's texture and colour.
TEST_F(ParticleSystemRendererTest, EachRendererShowsItsOwnCopysTexture) {
    // The textures are declared before the material that points at them, so they are destroyed
    // after it.
    const std::unique_ptr<Texture> smoke = OnePixel(10);
    const std::unique_ptr<Texture> spark = OnePixel(200);
    Material shared;
    shared.SetTexture("_BaseMap", smoke.get());
    shared.SetColor("_BaseColor", Color(1, 1, 1, 0.5f));
    ParticleSystemRenderer& changed = MakeEffect("Changed", &shared);
    ParticleSystemRenderer& untouched = MakeEffect("Untouched", &shared);

    // This call separates the renderer from the shared material. The pointer leads to its own
    // copy, so the edits below reach the quads without being assigned back.
    Material* own = changed.Materials().front();
    own->SetTexture("_BaseMap", spark.get());
    own->SetColor("_BaseColor", Color(1, 0, 0, 1));

    EXPECT_EQ(changed.QuadTexture(), spark.get());
    EXPECT_EQ(changed.QuadTint(), Color(1, 0, 0, 1));
    EXPECT_EQ(untouched.QuadTexture(), smoke.get());
    EXPECT_EQ(untouched.QuadTint(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(shared.MainTexture(), smoke.get()) << "the shared material is never changed";

    // Assigning the same shared material again is not a no-op: it discards the edits. The pointer
    // to the copy is not used after this.
    changed.SetSharedMaterial(&shared);
    EXPECT_EQ(changed.QuadTexture(), smoke.get()) << "assigning shared materials drops the copy";
}

TEST_F(ParticleSystemRendererTest, TextureComesFromEitherMainPropertyAndPlainQuadsWithout) {
    const std::unique_ptr<Texture> picture = OnePixel(90);
    Material legacy;
    // Sets just the older property name, so the texture has to be found without a _BaseMap.
    legacy.SetTexture("_MainTex", picture.get());
    EXPECT_EQ(MakeEffect("Legacy", &legacy).QuadTexture(), picture.get());

    ParticleSystemRenderer& bare = MakeEffect("Bare", nullptr);
    // MakeEffect assigned a single null material, and this replaces it with an empty list, so
    // there is no first entry to read. The quads must then be plain white without a texture.
    bare.SetSharedMaterials({});
    EXPECT_EQ(bare.QuadTexture(), nullptr);
    EXPECT_EQ(bare.QuadTint(), Color::White());
}

TEST_F(ParticleSystemRendererTest, TheShippedFlamesShowTheSoftPuff) {
    const auto* flames = Engine::AssetDatabase::Load<Engine::Template>("effects/fire/Flames");
    ASSERT_NE(flames, nullptr);
    // Loaded separately to get the pointer to compare with. This relies on the database handing
    // out the same texture object here and to the materials of the effect.
    const Texture* puff = Engine::AssetDatabase::Load<Texture>("materials/SoftPuff");
    ASSERT_NE(puff, nullptr);
    Engine::SceneObject& instance = Engine::Instantiate(*flames);
    // The effect is spread over child objects, so the search covers the whole instance. The exact
    // count guards against a loop that passes because it found nothing.
    const auto renderers = instance.GetComponentsInChildren<ParticleSystemRenderer>();
    ASSERT_EQ(renderers.size(), 3u);
    for (const ParticleSystemRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->QuadTexture(), puff);
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Testing
