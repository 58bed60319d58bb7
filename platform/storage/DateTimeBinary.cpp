/*
 * Packs a system clock instant and a kind into one 64-bit integer and unpacks it again. Both
 * directions shift by UNIX_EPOCH_TICKS to move between the clock's 1970 epoch and year 1. Writing
 * clamps ticks that are out of range, while reading rejects them.
 */
#include "platform/storage/DateTimeBinary.h"

namespace Engine {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr uint64_t KIND_SHIFT = 62;
// MAX_TICKS is below 2^62, so a valid tick count never touches the kind bits.
constexpr uint64_t TICKS_MASK = (uint64_t{1} << KIND_SHIFT) - 1;
constexpr uint64_t KIND_LOCAL = 2;
constexpr uint64_t KIND_INVALID = 3;
/// 9999-12-31T23:59:59.9999999.
constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
/// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

}  // namespace

int64_t DateTimeBinary::ToBinaryLocal(std::chrono::system_clock::time_point time) {
    // Floor rounds down before 1970 as well: 50 ns before the epoch is tick -1, not 0.
    int64_t ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count() + UNIX_EPOCH_TICKS;
    // Only a clock far wider than nanoseconds could leave the range; keep the field valid then.
    ticks = ticks < 0 ? 0 : (ticks > MAX_TICKS ? MAX_TICKS : ticks);
    // Local kind sets the top bit, so the stored number is always negative.
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (KIND_LOCAL << KIND_SHIFT));
}

std::optional<std::chrono::system_clock::time_point> DateTimeBinary::FromBinary(int64_t binary) {
    auto bits = static_cast<uint64_t>(binary);
    if ((bits >> KIND_SHIFT) == KIND_INVALID) {
        return std::nullopt;
    }
    auto ticks = static_cast<int64_t>(bits & TICKS_MASK);
    if (ticks > MAX_TICKS) {
        return std::nullopt;
    }
    Ticks sinceUnixEpoch(ticks - UNIX_EPOCH_TICKS);
    using ClockDuration = std::chrono::system_clock::duration;
    // Checked before the conversion, because a nanosecond clock multiplies ticks by 100 and could
    // overflow.
    if (sinceUnixEpoch < std::chrono::duration_cast<Ticks>(ClockDuration::min()) ||
        sinceUnixEpoch > std::chrono::duration_cast<Ticks>(ClockDuration::max())) {
        return std::nullopt;
    }
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<ClockDuration>(sinceUnixEpoch));
}

int64_t DateTimeBinary::NowLocalBinary() {
    return ToBinaryLocal(std::chrono::system_clock::now());
}

}  // namespace Engine
