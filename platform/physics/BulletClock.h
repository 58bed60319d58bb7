#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

/// Time spent inside the physics library's own calls (steps, rays, contact and sweep tests), so a
/// benchmark can set the whole frame against the library work in it. One process-wide tally; the
/// scope costs two clock reads.
class BulletClock {
public:
    /// Adds the time from its construction to its destruction, and one call.
    class Scope {
    public:
        Scope() : begin(std::chrono::steady_clock::now()) {}
        ~Scope() { BulletClock::Add(std::chrono::steady_clock::now() - begin); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::chrono::steady_clock::time_point begin;
    };

    /// Seconds inside library calls since the last reset.
    static double Seconds();
    /// Library calls timed since the last reset.
    static uint64_t Calls();
    static void Reset();
    static void Add(std::chrono::steady_clock::duration spent);
};

}  // namespace Engine
