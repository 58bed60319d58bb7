/*
 * Tests the single-phase flight config on its own, with the list of flights held by the fixture
 * and time passed in by hand. SpawnNew or FlyObject adds an entry, Apply places the item for the
 * entry's factor, and UpdateDatas advances the list and drops what has landed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FlightTestWorld.h"
#include "economy/flights/ItemMoveFlyConfig.h"

namespace FlightTesting {
namespace {

using Engine::Vector3;
using MainProject::ItemMoveFlyConfig;

class ItemMoveFlyConfigTest : public FlightTestWorld {
protected:
    ItemMoveFlyConfig::FlyOptions Options() const {
        ItemMoveFlyConfig::FlyOptions options;
        options.VisualTemplate = coin;
        options.Offset2 = {4, 0, 0};
        options.Rotation2 = {90, 0, 0};
        options.UpHeight = {0, 2, 0};
        return options;
    }

    ItemMoveFlyConfig config;  // the defaults
    std::vector<ItemMoveFlyConfig::FlyData> list;
};

TEST_F(ItemMoveFlyConfigTest, TheFactorPlacesTheItemOnTheArc) {
    struct Case {
        const char* name;
        float factor;
        Vector3 position;
        Vector3 euler;
        float scale;
    };
    // At factor 0.5 the item is halfway from x 0 to x 4, the full UpHeight of 2 is added, and
    // rotation and scale are at half. At 1 the height is back to zero, and a factor of 1.5 is held
    // to the same end.
    const Case cases[] = {
        {"start", 0, {0, 0, 0}, {0, 0, 0}, 0},
        {"top of the arc", 0.5f, {2, 2, 0}, {45, 0, 0}, 0.5f},
        {"end", 1, {4, 0, 0}, {90, 0, 0}, 1},
        {"past the end", 1.5f, {4, 0, 0}, {90, 0, 0}, 1},
    };
    config.SpawnNew(list, Options());
    ASSERT_EQ(list.size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list[0].Factor = c.factor;
        config.Apply(list[0]);
        ExpectPlaced(*list[0].VisualTransform, c.position, c.euler, c.scale);
    }
}

TEST_F(ItemMoveFlyConfigTest, AFlightLastsItsFlyTimeThenGoesBack) {
    struct Case {
        const char* name;
        float timeScale;
        int frames;  // to the frame it leaves the list
    };
    // Thirty-one frames of 1/60 s are just over half a second; scale 2 halves that to 16, and
    // scale 0 must not stop the flight.
    const Case cases[] = {
        {"time scale 1", 1, 31}, {"time scale 0 counts as 1", 0, 31}, {"time scale 2", 2, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemMoveFlyConfig::FlyOptions options = Options();
        options.TimeScale = c.timeScale;
        config.SpawnNew(list, options);
        ASSERT_EQ(list.size(), 1u);
        Engine::SceneObject* item = list[0].VisualTransform.Get();
        int frames = 0;
        while (!list.empty() && frames < 100) {
            config.UpdateDatas(list, FRAME);
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_FALSE(item->IsActiveSelf());
    }
}

TEST_F(ItemMoveFlyConfigTest, AnExistingObjectFliesWithOrWithoutATemplate) {
    // The cast gives both entries one type; a bare nullptr would keep the type of the braced list
    // from being deduced.
    for (const Engine::Template* visual : {coin, static_cast<const Engine::Template*>(nullptr)}) {
        // The flight of the previous pass is never advanced to its landing, so its entry is
        // dropped by hand.
        list.clear();
        Engine::SceneObject& pile = Make("PileItem");
        ItemMoveFlyConfig::FlyOptions options = Options();
        options.VisualTemplate = visual;
        config.FlyObject(pile.GetTransform(), list, options);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].VisualTransform.Get(), &pile) << "no instance is taken";
        EXPECT_EQ(pile.GetTransform().LocalScale(), Vector3::Zero()) << "placed at its start at once";
    }
    list.clear();
    ItemMoveFlyConfig::FlyOptions options = Options();
    options.VisualTemplate = nullptr;
    config.SpawnNew(list, options);
    EXPECT_TRUE(list.empty()) << "a new flight needs a template";
}

}  // namespace
}  // namespace FlightTesting
