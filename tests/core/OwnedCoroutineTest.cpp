/*
 * Checks that an owner of a coroutine frame destroys it exactly once, whether through Destroy,
 * assignment or the end of a scope. Body makes a frame that is never resumed, and the FrameCounter
 * copy stored in it ties the count in alive to the frame's lifetime. The tests move owners about
 * and compare the count along the way.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <exception>

#include "platform/core/OwnedCoroutine.h"

namespace Testing {
namespace {

/// Counts the frames alive: each frame holds one copy of its argument.
struct FrameCounter {
    int* alive;
    explicit FrameCounter(int& count) : alive(&count) { ++*alive; }
    // With no move constructor, passing the argument into the frame copies it: the count reaches 2
    // and falls back to 1 when the caller's temporary dies.
    FrameCounter(const FrameCounter& other) : alive(other.alive) { ++*alive; }
    ~FrameCounter() { --*alive; }
};

struct Task {
    struct promise_type {
        // Part of the promise, so destroying the outer frame also destroys whatever frame this
        // still owns.
        Engine::OwnedCoroutine<promise_type> inner;  // a frame owned from inside another

        Task get_return_object() {
            return Task{Engine::OwnedCoroutine<promise_type>(
                std::coroutine_handle<promise_type>::from_promise(*this))};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    Engine::OwnedCoroutine<promise_type> frame;
};

Task Body(FrameCounter) {
    co_return;
}

TEST(OwnedCoroutine, OwnsExactlyOneFrameThroughMovesAndDestroysItOnce) {
    int alive = 0;
    {
        Task task = Body(FrameCounter(alive));
        EXPECT_EQ(alive, 1);
        Engine::OwnedCoroutine<Task::promise_type> moved = std::move(task.frame);
        EXPECT_FALSE(task.frame);
        EXPECT_TRUE(moved);
        EXPECT_EQ(alive, 1);

        Task other = Body(FrameCounter(alive));
        EXPECT_EQ(alive, 2);
        moved = std::move(other.frame);
        EXPECT_EQ(alive, 1) << "assigning over an owner destroys its old frame";
        auto& self = moved;
        moved = std::move(self);
        EXPECT_TRUE(moved) << "a move onto itself keeps the frame";
        moved.Destroy();
        EXPECT_FALSE(moved);
        EXPECT_EQ(alive, 0);
    }
    EXPECT_EQ(alive, 0);
}

TEST(OwnedCoroutine, TakingOverAFrameOwnedInsideTheOldFrameKeepsIt) {
    int alive = 0;
    {
        Task outer = Body(FrameCounter(alive));
        Task inner = Body(FrameCounter(alive));
        outer.frame.Get().promise().inner = std::move(inner.frame);
        // What a step sequence does when it hands over to the sequence its last step yielded.
        outer.frame = std::move(outer.frame.Get().promise().inner);
        EXPECT_EQ(alive, 1) << "the outer frame is gone and the inner one lives on";
        EXPECT_FALSE(outer.frame.Get().promise().inner);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace Testing
