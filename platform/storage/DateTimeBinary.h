#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

/// The 64-bit date form saves use for "time of the last save": ticks of 100 ns since
/// 0001-01-01T00:00:00 UTC in the low 62 bits, and the kind in the top two bits
/// (00 unspecified, 01 UTC, 10 local). The ticks are always the UTC instant; the local kind
/// only records that the time was taken as local time.
class DateTimeBinary {
public:
    static int64_t ToBinaryLocal(std::chrono::system_clock::time_point time);

    /// Empty for kind 11, for ticks past the end of year 9999, and for instants the system clock
    /// cannot hold (before 1677 or after 2262 with a nanosecond clock).
    static std::optional<std::chrono::system_clock::time_point> FromBinary(int64_t binary);

    static int64_t NowLocalBinary();
};

}  // namespace Engine
