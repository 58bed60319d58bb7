/*
 * Checks how the panel hands out its "Required level" labels. A label is made from a template when
 * none is free, and a deactivated one is taken again before the list grows. The tests read labels
 * by their place in the panel's list, so that order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "levelscript/hud/RequiredLevelPanel.h"
#include "platform/core/SceneObject.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/graphics/Text.h"
#include "support/ContentFolder.h"
#include "ui/UiTestSupport.h"

namespace {

using MainProject::UiPart::RequiredLevelComponent;
using MainProject::UiPart::RequiredLevelPanel;

class RequiredLevelPanelTest : public Testing::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The textMesh id 1 is the label's own object, which carries the Text component that
        // TextOf reads.
        content.Write("templates/Label", R"({"type": "Template", "root": {"name": "Label", "id": 1,
            "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "RequiredLevelComponent", "textMesh": 1}]}})");
        content.Write("templates/Labels", R"({"type": "Template", "root": {"name": "Labels",
            "components": [{"type": "RectTransform"}, {"type": "RequiredLevelPanel", "templateObject": "templates/Label"}]}})");
        Engine::InstantiateParams params;
        params.parent = &canvas->GetTransform();
        panel =
            Engine::Instantiate(*Engine::AssetDatabase::Load<Engine::Template>("templates/Labels"), params)
                .GetComponent<RequiredLevelPanel>();
        ASSERT_NE(panel, nullptr);
    }

    // The index has to be below the number of elements; it is not checked here.
    std::string TextOf(size_t index) const {
        return panel->Elements()[index]->GetObject().GetComponent<Engine::Text>()->GetText();
    }

    Testing::ContentFolder content;
    RequiredLevelPanel* panel = nullptr;
};

TEST_F(RequiredLevelPanelTest, HitsMakeLabelsWhileAllShowAndReuseFreedOnesInOrder) {
    for (int level : {0, 1, 2}) {
        panel->ShowRequiredLevel(level, nullptr);
    }
    ASSERT_EQ(panel->Elements().size(), 3u);
    EXPECT_EQ(TextOf(0), "Required level of tool = 1") << "levels count from one for the player";
    EXPECT_EQ(TextOf(2), "Required level of tool = 3");

    // Freed in the order 2, then 1, so reusing the most recently freed label and reusing the first
    // in the list can both be told apart from taking label 2.
    panel->Elements()[2]->Deactivate();
    panel->Elements()[1]->Deactivate();
    panel->ShowRequiredLevel(4, nullptr);
    EXPECT_EQ(panel->Elements().size(), 3u) << "a freed label is reused";
    EXPECT_TRUE(panel->Elements()[1]->GetObject().IsActiveSelf()) << "the first free one in list order";
    EXPECT_EQ(TextOf(1), "Required level of tool = 5");
    EXPECT_FALSE(panel->Elements()[2]->GetObject().IsActiveSelf());

    // This is the largest 32-bit int, so adding one for display has to happen in a wider type. The
    // call also takes label 2, the one still free.
    panel->ShowRequiredLevel(2147483647, nullptr);
    EXPECT_EQ(TextOf(2), "Required level of tool = 2147483648") << "the top level does not wrap";
}

}  // namespace
