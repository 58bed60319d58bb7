/*
 * Checks that a material is loaded from a content folder with its properties and texture, that a
 * copy can be changed without touching its source, and that an unreadable image is reported. The
 * tests write real files under the folder's root and then load them through the asset database by
 * a path without extension. Problems show up as captured error lines, not as exceptions.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "platform/data/AssetDatabase.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

class MaterialTest : public TestWorld {
protected:
    // As a member it exists before SetUp and until after TearDown, so the files outlast the world
    // that loaded them.
    ContentFolder content;
};

TEST_F(MaterialTest, LoadsPropertiesAndCopiesIndependently) {
    // Four RGBA pixels in two rows: red, green, blue and a white one with alpha 128. That odd
    // alpha marks the last pixel.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    const std::string png = (content.Root() / "textures" / "Checker.png").string();
    std::filesystem::create_directories(content.Root() / "textures");
    // The final argument is the row stride in bytes, 2 pixels of 4 bytes each.
    ASSERT_NE(stbi_write_png(png.c_str(), 2, 2, 4, pixels, 8), 0);
    content.Write("materials/Brick", R"({"type": "Material", "shader": "Lit",
        "colors": {"_BaseColor": [1, 0.5, 0.25]}, "floats": {"_Surface": 0},
        "textures": {"_BaseMap": "textures/Checker"}, "keywords": ["_EMISSION"], "tags": {"RenderType": "Opaque"}})");
    const auto* brick = Engine::AssetDatabase::Load<Engine::Material>("materials/Brick");
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_FLOAT_EQ(brick->MainColor().g, 0.5f);
    ASSERT_NE(brick->MainTexture(), nullptr);
    EXPECT_EQ(brick->MainTexture()->Width(), 2);
    // Byte 15 is the alpha of the fourth pixel. If the rows were flipped on loading, green would
    // sit there with alpha 255.
    EXPECT_EQ(brick->MainTexture()->Pixels()[4 * 3 + 3], 128);
    EXPECT_TRUE(brick->IsKeywordEnabled("_EMISSION"));

    // The changes are made to the copy and then read back on the source, which would reveal
    // storage shared between the two.
    std::unique_ptr<Engine::Material> seeThrough = brick->Copy();
    seeThrough->SetFloat("_Surface", 1);
    seeThrough->SetRenderQueue(Engine::Material::QUEUE_TRANSPARENT);
    seeThrough->SetShaderPassEnabled("DepthOnly", false);
    seeThrough->SetOverrideTag("RenderType", "Transparent");
    seeThrough->SetTextureOffset("_BaseMap", {0.5f, 0});
    EXPECT_EQ(brick->GetFloat("_Surface"), 0.0f);
    EXPECT_EQ(brick->RenderQueue(), Engine::Material::QUEUE_GEOMETRY);
    EXPECT_TRUE(brick->GetShaderPassEnabled("DepthOnly"));
    EXPECT_FALSE(seeThrough->GetShaderPassEnabled("DepthOnly"));
    EXPECT_EQ(seeThrough->GetTag("RenderType"), "Transparent");
    EXPECT_EQ(seeThrough->GetTextureOffset("_BaseMap").x, 0.5f);
    EXPECT_EQ(Engine::Material::PropertyToId("_BaseColor"), Engine::Material::PropertyToId("_BaseColor"));
}

TEST_F(MaterialTest, ABrokenImageGivesOneErrorLineAndNoTexture) {
    std::filesystem::create_directories(content.Root() / "textures");
    // The file exists and has the right extension, so the failure comes from decoding and not from
    // a missing file.
    std::ofstream(content.Root() / "textures" / "Broken.png") << "not a png";
    EXPECT_EQ(Engine::AssetDatabase::Load("textures/Broken"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Broken.png"), std::string::npos);
}

}  // namespace
}  // namespace Testing
