/*
 * Pops emoji effects through the controller, using a hand-written template and picture list, then
 * reads back which texture each popped effect shows. SetUp stores the template as content and
 * loads it into the config before a test builds its controller on that config. The effects are
 * pooled, so the second test also gives one back and pops again, to check that the new popup takes
 * its new picture while the one still in use keeps its own.
 */
#include <gtest/gtest.h>

#include "frame/pools/ParticlesPool.h"
#include "levelscript/emoji/AllEmojiesConfig.h"
#include "levelscript/emoji/EmojiController.h"
#include "levelscript/emoji/EmojiVisualChanger.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using MainProject::EmojiType;

// An emoji template whose picture is a sprite child; fear is listed twice, happy once.
class EmojiPopups : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // estimatedParticle holds the id of the Picture child, which ties the changer on the root
        // to the sprite below it.
        content.Write("effects/Emoji", R"({"type": "Template", "root": {"name": "Emoji", "components": [
            {"type": "ParticleSystem", "Duration": 1, "Looping": false, "BurstCount": 1, "MaxParticles": 1},
            {"type": "EmojiVisualChangerMaterial", "estimatedParticle": 2}],
            "children": [{"name": "Picture", "id": 2, "components": [{"type": "SpriteRenderer"}]}]}})");
        config.DefaultEmojiTemplate = Engine::AssetDatabase::Load<Engine::Template>("effects/Emoji");
        // The second fear entry points at a different texture, so a test can tell which of the two
        // was taken. custom stays out of the list because it is passed to PopEmoji directly.
        config.AllImojies = {{EmojiType::Fear, &fear}, {EmojiType::Happy, &happy}, {EmojiType::Fear, &other}};
    }

    // Null means either that the popped root has no changer or that the changer shows nothing, so
    // the tests compare the result with a definite texture.
    static const Engine::Texture* Shown(Engine::ParticleSystem* popped) {
        const auto* changer = popped->GetObject().GetComponent<MainProject::EmojiVisualChangerMaterial>();
        return changer != nullptr ? changer->Shown() : nullptr;
    }

    Testing::ContentFolder content;
    Engine::Texture fear, happy, other, custom;
    MainProject::AllEmojiesConfig config;
};

TEST_F(EmojiPopups, ATypePopsItsFirstPictureUnderTheRootAndTypesWithoutOneShowNothing) {
    MainProject::EmojiController controller(&config);
    Engine::SceneObject& unit = Make("Citizen");
    unit.GetTransform().SetPosition({3, 0, 4});

    Engine::ParticleSystem* popped = controller.PopEmoji(EmojiType::Fear, &unit.GetTransform(), true);
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(Shown(popped), &fear) << "the first fear entry wins";
    EXPECT_EQ(popped->GetTransform().Parent(), &unit.GetTransform());
    EXPECT_NEAR((popped->GetTransform().Position() - Engine::Vector3{3, 0, 4}).Magnitude(), 0, 1e-5f);

    for (EmojiType missing : {EmojiType::NaN, EmojiType::Devil, EmojiType::ZombieLove}) {
        EXPECT_EQ(controller.PopEmoji(missing, &unit.GetTransform(), true), nullptr);
    }
    // nullptr does not convert to an enum, so this call picks the overload that takes a texture,
    // the same one that gets &custom in the next test.
    EXPECT_EQ(controller.PopEmoji(nullptr, &unit.GetTransform(), true), nullptr);
    EXPECT_EQ(MainProject::EmojiController(nullptr).PopEmoji(EmojiType::Fear, &unit.GetTransform(), true),
              nullptr);
    // The fear popup is the one counted: the three missing types and the null texture returned
    // nothing and must not raise the count.
    EXPECT_EQ(controller.PoppedCount(), 1);
}

TEST_F(EmojiPopups, TwoPopupsAtOnceAreTwoPooledEffectsWithTheirOwnPictures) {
    MainProject::EmojiController controller(&config);
    Engine::SceneObject& unit = Make("Citizen");
    Engine::ParticleSystem* first = controller.PopEmoji(EmojiType::Happy, &unit.GetTransform(), false);
    Engine::ParticleSystem* second = controller.PopEmoji(&custom, &unit.GetTransform(), false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Shown(first), &happy);
    EXPECT_EQ(Shown(second), &custom);

    // Given back and popped again, an instance shows the new picture.
    Shared::ParticlesPool::GetInstance().Push(&first->GetObject());
    Engine::ParticleSystem* again = controller.PopEmoji(EmojiType::Fear, &unit.GetTransform(), true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Shown(again), &fear);
    EXPECT_EQ(Shown(second), &custom);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
