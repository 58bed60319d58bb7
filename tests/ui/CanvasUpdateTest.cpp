#include <functional>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/ui/CanvasUpdate.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/controls/TouchArea.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "ui/UiTestSupport.h"

namespace Testing {
namespace {

using Engine::CanvasUpdate;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

/// A column of three touchable cells (50 high, a one-line text 20 high, 50 high) stacked from its top,
/// and a spare 40-high cell outside it; laid out by one frame.
class UiLayoutPasses : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        column = &MakeRect("Column", {0, 0}, {100, 300});
        Engine::VerticalLayoutGroup& group = column->GetObject().AddComponent<Engine::VerticalLayoutGroup>();
        group.ChildForceExpandHeight = false;
        first = &Cell("First", 50, &column->GetObject());
        label =
            &MakeRect("Label", {}, {10, 10}, &column->GetObject()).GetObject().AddComponent<Engine::Text>();
        label->FontSize = 20;
        label->SetText("a");
        probe = &Cell("Probe", 50, &column->GetObject());
        spare = &Cell("Spare", 40, nullptr);
        Step();
    }

    RectTransform& Cell(const std::string& name, float height, Engine::SceneObject* parent) {
        RectTransform& cell = MakeRect(name, {300, 0}, {10, 10}, parent);
        cell.GetObject().AddComponent<Engine::LayoutElement>().PreferredHeight = height;
        cell.GetObject().AddComponent<Engine::TouchArea>();
        return cell;
    }

    /// The probe's centre on the screen and its size, read without bringing anything up to date.
    std::pair<Vector3, Vector2> ProbePlace() const {
        return {probe->GetTransform().Position(), probe->Rect().Size()};
    }

public:  // the change table reaches the scene through these
    RectTransform* column = nullptr;
    RectTransform* first = nullptr;
    Engine::Text* label = nullptr;
    RectTransform* probe = nullptr;
    RectTransform* spare = nullptr;
};

struct LayoutChange {
    const char* what;
    std::function<void(UiLayoutPasses&)> apply;
};

// Each change is laid out at whichever point comes next (before the pointers are routed, or before
// drawing), exactly as a full layout would place it, once; a second look finds nothing to do.
TEST_F(UiLayoutPasses, AChangeIsLaidOutAtTheNextPointAndOnlyOnce) {
    const std::vector<LayoutChange> changes = {
        {"size",
         [](UiLayoutPasses& t) {
             t.column->SetSizeDelta({100, 200});
         }},
        {"anchor",
         [](UiLayoutPasses& t) {
             t.column->SetAnchorMin({0.5f, 0.0f});
             t.column->SetAnchorMax({0.5f, 1.0f});
         }},
        {"parent",
         [](UiLayoutPasses& t) {
             t.spare->GetTransform().SetParent(&t.column->GetTransform(), false);
             t.spare->GetTransform().SetAsFirstSibling();
         }},
        {"activation", [](UiLayoutPasses& t) { t.first->GetObject().SetActive(false); }},
        {"text", [](UiLayoutPasses& t) { t.label->SetText("a\nb"); }},
        {"layout element",
         [](UiLayoutPasses& t) { t.first->GetComponent<Engine::LayoutElement>()->PreferredHeight = 80; }},
        {"screen size", [](UiLayoutPasses&) { Engine::Screen::SetSize(1000, 600); }},
    };
    const std::vector<std::pair<const char*, void (*)()>> points = {
        {"before the pointers", &CanvasUpdate::PlaceCanvases},
        {"before drawing", &CanvasUpdate::PrepareForDrawing},
    };
    for (const auto& [where, point] : points) {
        for (const LayoutChange& change : changes) {
            SCOPED_TRACE(std::string(change.what) + ", " + where);
            TearDown();
            SetUp();
            const auto before = ProbePlace();
            const uint64_t passes = CanvasUpdate::TreesLaidOut();
            change.apply(*this);
            point();
            EXPECT_EQ(CanvasUpdate::TreesLaidOut(), passes + 1);
            const auto laidOut = ProbePlace();
            EXPECT_FALSE(NearXY(laidOut.first, {before.first.x, before.first.y}) &&
                         NearXY(laidOut.second, before.second))
                << "the change moved nothing";

            // What a full layout of everything gives.
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetRectTransform());
            canvas->UpdateLayout();
            EXPECT_TRUE(NearXY(ProbePlace().first, {laidOut.first.x, laidOut.first.y}));
            EXPECT_TRUE(NearXY(ProbePlace().second, laidOut.second));
            // Touches find the probe where it is now drawn.
            EXPECT_EQ(Engine::PointerInput::Raycast({laidOut.first.x, laidOut.first.y}),
                      probe->GetComponent<Engine::TouchArea>());

            point();
            EXPECT_EQ(CanvasUpdate::TreesLaidOut(), passes + 1) << "laid out again without a change";
        }
    }
}

TEST_F(UiLayoutPasses, FramesWithoutChangesLayNothingOut) {
    const uint64_t passes = CanvasUpdate::TreesLaidOut();
    Step(5);
    EXPECT_EQ(CanvasUpdate::TreesLaidOut(), passes);
    label->SetText("a");  // the same text again
    Step();
    EXPECT_EQ(CanvasUpdate::TreesLaidOut(), passes);
}

struct OutsideMove {
    const char* what;
    bool underGroup;
    uint64_t layouts;  // trees laid out by the next frame
};

// A position given to a rectangle's transform from outside (a tween, a pinned widget) becomes its
// anchored position without a layout; a layout group's child is put back where the group wants it.
TEST_F(UiLayoutPasses, APositionGivenFromOutsideIsTakenOverOrPutBackByItsGroup) {
    for (const OutsideMove& move :
         {OutsideMove{"a free rectangle", false, 0}, OutsideMove{"a group's cell", true, 1}}) {
        SCOPED_TRACE(move.what);
        TearDown();
        SetUp();
        RectTransform& moved = move.underGroup ? *probe : *spare;
        const Vector3 before = moved.GetTransform().LocalPosition();
        const uint64_t passes = CanvasUpdate::TreesLaidOut();
        moved.GetTransform().SetLocalPosition(before + Vector3(7, 9, 0));
        Step();
        EXPECT_EQ(CanvasUpdate::TreesLaidOut(), passes + move.layouts);
        const Vector3 now = moved.GetTransform().LocalPosition();
        if (move.underGroup) {
            EXPECT_TRUE(NearXY(now, {before.x, before.y}));
        } else {
            EXPECT_TRUE(NearXY(now, {before.x + 7, before.y + 9}));
            EXPECT_TRUE(NearXY(moved.AnchoredPosition(), {307, 9}));
        }
    }
}

}  // namespace
}  // namespace Testing
