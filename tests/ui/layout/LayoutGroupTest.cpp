/*
 * Runs layout groups over small trees of rectangles and compares the cells with positions worked
 * out by hand. A rebuild is either forced on the container or left to a world step, and the cells
 * are read afterwards. The cases go from a row that keeps its children's sizes, through a column
 * that hands out space, to a bubble that takes its size from its text.
 */
#include <string>
#include <vector>

#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "ui/UiTestSupport.h"

namespace Testing {
namespace {

using Engine::LayoutRebuilder;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vector2;
using Engine::Vector3;

class UiLayout : public UiWorld {
protected:
    /// Lower-left and upper-right world corners relative to the container's top-left corner, y downwards.
    std::pair<Vector2, Vector2> CellOf(RectTransform& child, RectTransform& container) {
        // Corner 1 is the upper left and corner 3 the lower right, so the pair holds the cell's
        // top-left and bottom-right points.
        Vector3 outer[4];
        container.GetWorldCorners(outer);
        Vector3 inner[4];
        child.GetWorldCorners(inner);
        const Vector2 topLeft(outer[1].x, outer[1].y);
        // World y grows upwards, so it is subtracted from the container's top to count downwards,
        // the way padding and spacing are added up.
        return {{inner[1].x - topLeft.x, topLeft.y - inner[1].y},
                {inner[3].x - topLeft.x, topLeft.y - inner[3].y}};
    }
};

TEST_F(UiLayout, ARowPlacesChildrenOfTheirOwnSizeByPaddingSpacingAndAlignment) {
    RectTransform& row = MakeRect("Row", {0, 0}, {400, 100});
    Engine::HorizontalLayoutGroup& group = row.GetObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group.Padding.Left = 10;
    group.Spacing = 5;
    // With control and expansion off on both axes, the group moves the cells but leaves their
    // sizes alone.
    group.ChildControlWidth = false;
    group.ChildControlHeight = false;
    group.ChildForceExpandWidth = false;
    group.ChildForceExpandHeight = false;
    std::vector<RectTransform*> cells;
    for (const float width : {50.0f, 60.0f, 70.0f}) {
        // The odd starting position (123, 45) must be overwritten by the layout.
        cells.push_back(
            &MakeRect("Cell" + std::to_string(cells.size()), {123, 45}, {width, 40}, &row.GetObject()));
    }
    // Inactive children take no part. Counted in, this one would add 500 units and shift the
    // centred result.
    MakeRect("Hidden", {}, {500, 500}, &row.GetObject()).GetObject().SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The left edges add up as 10, then 10 + 50 + 5 = 65, then 65 + 60 + 5 = 130; the last cell
    // ends at 130 + 70 = 200.
    EXPECT_TRUE(NearXY(CellOf(*cells[0], row).first, {10, 0}));
    EXPECT_TRUE(NearXY(CellOf(*cells[1], row).first, {65, 0}));
    EXPECT_TRUE(NearXY(CellOf(*cells[2], row).first, {130, 0}));
    EXPECT_TRUE(NearXY(CellOf(*cells[2], row).second, {200, 40}));

    // Centred: the 200 units of content sit in the middle of the free space, on both axes.
    group.ChildAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Half of the 200 free units plus the left padding gives 100 + 10 = 110. Vertically, (100 -
    // 40) / 2 = 30.
    EXPECT_TRUE(NearXY(CellOf(*cells[0], row).first, {110, 30}));
    EXPECT_TRUE(NearXY(CellOf(*cells[2], row).second, {300, 70}));
}

TEST_F(UiLayout, AColumnControllingSizesSharesLeftoverSpaceAndRunsEveryFrame) {
    RectTransform& column = MakeRect("Column", {0, 0}, {100, 300});
    Engine::VerticalLayoutGroup& group = column.GetObject().AddComponent<Engine::VerticalLayoutGroup>();
    group.Padding.Top = 10;
    group.Padding.Bottom = 10;
    group.Spacing = 10;
    std::vector<RectTransform*> cells;
    for (const float height : {50.0f, 50.0f, 80.0f}) {
        RectTransform& cell =
            MakeRect("Cell" + std::to_string(cells.size()), {}, {10, 10}, &column.GetObject());
        // The preferred height comes from this element and not from the cell's own size of 10,
        // which the group replaces.
        cell.GetObject().AddComponent<Engine::LayoutElement>().PreferredHeight = height;
        cells.push_back(&cell);
    }

    // No explicit rebuild: the frame lays it out before drawing.
    Step();
    // 220 of 300 asked for; each of the three gets a third of the other 80.
    const float share = 80.0f / 3.0f;
    // The cells also fill the full width of 100, as this group keeps its default control and
    // expansion settings.
    EXPECT_TRUE(NearXY(CellOf(*cells[0], column).first, {0, 10}));
    EXPECT_TRUE(NearXY(CellOf(*cells[0], column).second, {100, 10 + 50 + share}));
    EXPECT_TRUE(NearXY(CellOf(*cells[1], column).first, {0, 20 + 50 + share}));
    // The last cell ends at 300 less the bottom padding of 10, so the shares use up the space
    // exactly.
    EXPECT_TRUE(NearXY(CellOf(*cells[2], column).second, {100, 290}));

    // Squeezed below what the children ask for: each gives up the same fraction of its preferred size
    // (60 of the 180 between the minimum total 40 and the preferred total 220 are left).
    column.SetSizeDelta({100, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Padding and spacing keep their 40 units, leaving 60 for 180 preferred: one third for every
    // cell.
    EXPECT_NEAR(cells[0]->Rect().height, 50.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(cells[2]->Rect().height, 80.0f / 3.0f, 1e-3f);
}

TEST_F(UiLayout, AFitterSizesABubbleToItsText) {
    RectTransform& bubble = MakeRect("Bubble", {0, 0}, {10, 10});
    Engine::HorizontalLayoutGroup& group = bubble.GetObject().AddComponent<Engine::HorizontalLayoutGroup>();
    group.Padding = {8, 8, 4, 4};
    Engine::ContentSizeFitter& fitter = bubble.GetObject().AddComponent<Engine::ContentSizeFitter>();
    // The fitter sets the bubble's own size from what the group reports: the label's preferred
    // size plus padding.
    fitter.HorizontalFit = Engine::FitMode::PreferredSize;
    fitter.VerticalFit = Engine::FitMode::PreferredSize;
    Engine::Text& text =
        MakeRect("Label", {}, {0, 0}, &bubble.GetObject()).GetObject().AddComponent<Engine::Text>();
    text.FontSize = 20;
    text.SetText("Hello");

    LayoutRebuilder::ForceRebuildLayoutImmediate(bubble);
    // Five characters at font size 20 measure 50, so a character counts as 10 wide here.
    EXPECT_FLOAT_EQ(bubble.Rect().width, 8 + 50 + 8);
    EXPECT_FLOAT_EQ(bubble.Rect().height, 4 + 20 + 4);
    // The label began with zero size; the group has widened it to its text.
    EXPECT_FLOAT_EQ(text.GetComponent<RectTransform>()->Rect().width, 50);

    text.SetText("Привет, мир");  // eleven characters, not twenty bytes
    LayoutRebuilder::ForceRebuildLayoutImmediate(bubble);
    EXPECT_FLOAT_EQ(bubble.Rect().width, 8 + 110 + 8);
}

}  // namespace
}  // namespace Testing
