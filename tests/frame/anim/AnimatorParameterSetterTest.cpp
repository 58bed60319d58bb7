/*
 * AnimatorParameterSetter has to write its authored float parameters, in list order, into the
 * Animator on the same object whenever that object is enabled. The objects are therefore built
 * switched off, given their components and fields, and only then switched on. Both orders of
 * adding the two components are tried, and an object without an animator covers the case with
 * nothing to write to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/anim/AnimatorParameterSetter.h"
#include "frame/ui/AuthoredFields.h"
#include "platform/anim/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::Animator;
using Helpers::AnimatorParameterSetter;

class AnimatorParameterSetterTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Variant defaults to 1 while the setter gives 2, so a value that was never written cannot
        // pass for a written one.
        content.Write("anim/Flag", R"({"type": "AnimatorController",
            "parameters": [{"name": "Sway", "kind": "Float"}, {"name": "Variant", "kind": "Float", "default": 1}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
    }

    /// A flag whose setter gives "Sway" twice: the later entry must win.
    Animator& MakeFlag(bool setterFirst) {
        object = &Make("Flag");
        // Off before any component is added, so that no enable happens until the parameters and
        // the controller are in place.
        object->SetActive(false);
        const std::vector<AnimatorParameterSetter::FloatParam> params{
            {"Sway", 0.3f}, {"Variant", 2.0f}, {"Sway", 0.7f}};
        Animator* animator = nullptr;
        // Exactly one of the two branches adds the animator, either before or after the setter, so
        // the pointer is set by the time it is used below.
        if (!setterFirst) {
            animator = &object->AddComponent<Animator>();
        }
        Testing::SetAuthored(object->AddComponent<AnimatorParameterSetter>(), "floatParams", params);
        if (setterFirst) {
            animator = &object->AddComponent<Animator>();
        }
        animator->Controller = Engine::AssetDatabase::Load<Engine::AnimatorController>("anim/Flag");
        return *animator;
    }

    Testing::ContentFolder content;
    Engine::SceneObject* object = nullptr;
};

TEST_F(AnimatorParameterSetterTest, EveryEnableSetsTheParametersInOrder) {
    for (bool setterFirst : {false, true}) {
        SCOPED_TRACE(setterFirst ? "setter before the animator" : "animator before the setter");
        Animator& animator = MakeFlag(setterFirst);

        object->SetActive(true);
        Step();
        // The list writes Sway 0.3, Variant 2, then Sway 0.7, so 0.7 remains only if the entries
        // are applied from first to last.
        EXPECT_FLOAT_EQ(animator.GetFloat("Sway"), 0.7f);
        EXPECT_FLOAT_EQ(animator.GetFloat("Variant"), 2.0f);

        // Switching off puts the state machine back to its defaults; the next enable sets them again.
        object->SetActive(false);
        object->SetActive(true);
        Step();
        EXPECT_FLOAT_EQ(animator.GetFloat("Sway"), 0.7f);
        EXPECT_FLOAT_EQ(animator.GetFloat("Variant"), 2.0f);

        // The flag is destroyed and one frame is run, so the next round starts with a new object
        // and the other component order.
        Engine::SceneObject::Destroy(*object);
        Step();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AnimatorParameterSetterTest, WithoutAnAnimatorItDoesNothing) {
    Engine::SceneObject& prop = Make("Prop");
    prop.SetActive(false);
    // The parameter list is not empty, so the setter does have a value to write and must skip it
    // without logging an error.
    Testing::SetAuthored(prop.AddComponent<AnimatorParameterSetter>(), "floatParams",
                         std::vector<AnimatorParameterSetter::FloatParam>{{"Sway", 1.0f}});
    prop.SetActive(true);
    Step();
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
