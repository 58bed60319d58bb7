/*
 * Keeps one process-wide sum of time and calls, which timing scopes add to and readers take until
 * a reset zeroes both.
 */
#include "platform/physics/BulletClock.h"

namespace Engine {
namespace {

struct Tally {
    std::chrono::steady_clock::duration spent{};
    uint64_t calls = 0;
};

// Built on first use, so calls during static initialisation find it ready.
Tally& State() {
    static Tally tally;
    return tally;
}

}  // namespace

double BulletClock::Seconds() {
    return std::chrono::duration<double>(State().spent).count();
}

uint64_t BulletClock::Calls() {
    return State().calls;
}

void BulletClock::Reset() {
    State() = Tally{};
}

void BulletClock::Add(std::chrono::steady_clock::duration spent) {
    Tally& tally = State();
    tally.spent += spent;
    ++tally.calls;
}

}  // namespace Engine
