/*
 * Checks that a log attached to the navigation mesh records the path and sample queries made on
 * it. Each test builds a local log, attaches it through a static call, asks questions and reads
 * the counters and the kept entries. Keep reserves the room for entries, and without it there is
 * just counting. The attached pointer is shared state, so it has to be cleared before another test
 * starts.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace {

using Engine::NavMesh;
using Engine::NavQuery;
using Engine::NavQueryLog;
using Engine::Vector3;

/// A bare 40 x 40 ground, baked.
class NavQueryLogTest : public Testing::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Engine::SceneObject& ground = Make("Ground");
        // The box is 1 thick and centred at y = -0.5, so its top is y = 0 and it reaches 20 units
        // out along x and z.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().Size = {40, 1, 40};
        ASSERT_TRUE(NavMesh::Build());
    }
    void TearDown() override {
        // The test body has returned by now and its local log is gone, so a pointer left attached
        // would dangle.
        NavMesh::AttachQueryLog(nullptr);
        TestWorld::TearDown();
    }

    Engine::NavMeshPath path;
    Engine::NavMeshHit hit;
};

TEST_F(NavQueryLogTest, KeepsEveryQuestionWithItsEndsWhetherAnsweredOrNot) {
    NavQueryLog log;
    log.Keep(8);
    NavMesh::AttachQueryLog(&log);
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 3}, path));
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {500, 0, 0}, path)) << "off the mesh";
    EXPECT_TRUE(NavMesh::SamplePosition({1, 0.5f, 2}, hit, 2.0f));
    EXPECT_EQ(log.paths, 2u);
    EXPECT_EQ(log.samples, 1u);
    ASSERT_EQ(log.queries.size(), 3u);
    EXPECT_EQ(log.queries[1].kind, NavQuery::Kind::Path);
    EXPECT_EQ(log.queries[1].to, Vector3(500, 0, 0));
    EXPECT_EQ(log.queries[2].kind, NavQuery::Kind::Sample);
    EXPECT_EQ(log.queries[2].from, Vector3(1, 0.5f, 2));
    EXPECT_EQ(log.queries[2].maxDistance, 2.0f);
}

TEST_F(NavQueryLogTest, CountsWithoutKeepingAndStopsOnceDetached) {
    NavQueryLog log;
    // Keep is not called here, so the log has counters but no room for entries.
    NavMesh::AttachQueryLog(&log);
    NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 3}, path);
    NavMesh::AttachQueryLog(nullptr);
    NavMesh::SamplePosition({1, 0, 2}, hit, 2.0f);
    EXPECT_EQ(log.paths, 1u);
    EXPECT_EQ(log.samples, 0u);
    EXPECT_TRUE(log.queries.empty());
}

TEST_F(NavQueryLogTest, AFullLogCountsOnWithoutGrowingAndKeepsAgainOnceCleared) {
    NavQueryLog log;
    log.Keep(2);
    // reserve-like calls may give more room than asked for, so the counts below build on the real
    // capacity. With room for 2, five samples leave 2 kept and 3 dropped, and the last kept one
    // starts at x = 1.
    const size_t room = log.queries.capacity();
    const NavQuery* storage = log.queries.data();
    NavMesh::AttachQueryLog(&log);
    for (int i = 0; i < static_cast<int>(room) + 3; ++i) {
        NavMesh::SamplePosition({static_cast<float>(i), 0, 0}, hit, 1.0f);
    }
    EXPECT_EQ(log.samples, room + 3);
    EXPECT_EQ(log.dropped, 3u);
    ASSERT_EQ(log.queries.size(), room);
    EXPECT_EQ(log.queries.capacity(), room);
    EXPECT_EQ(log.queries.data(), storage) << "keeping must never move the storage";
    EXPECT_EQ(log.queries.back().from, Vector3(static_cast<float>(room - 1), 0, 0)) << "the first ones stay";

    // Clearing a vector leaves its capacity, so one more entry fits again. The dropped counter is
    // separate and stays at 3.
    log.queries.clear();
    NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 3}, path);
    ASSERT_EQ(log.queries.size(), 1u);
    EXPECT_EQ(log.queries[0].kind, NavQuery::Kind::Path);
    EXPECT_EQ(log.dropped, 3u);
}

}  // namespace
