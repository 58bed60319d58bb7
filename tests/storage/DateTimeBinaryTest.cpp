/*
 * Checks a 64-bit date format that holds 100-nanosecond ticks since the start of year 1 in its low
 * 62 bits and the kind of time in the top two. Fixed points with known tick counts come first,
 * then round trips, then values that must be refused with an empty optional. Whatever is finer
 * than a tick is floored, so expected values taken from the running clock are floored in the same
 * way before they are compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <type_traits>

#include "platform/storage/DateTimeBinary.h"

namespace Engine {
namespace {

using std::chrono::system_clock;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr uint64_t LOCAL_FLAG = 0x8000000000000000ull;
constexpr uint64_t UTC_FLAG = 0x4000000000000000ull;
// The top two bits give four kinds: 0 unspecified, 1 UTC, 2 local, and 3, which FromBinary
// refuses.
constexpr uint64_t KIND_MASK = 0xC000000000000000ull;
// 719,162 days lie between the start of year 1 and 1970; times 86,400 seconds and 10,000,000 ticks
// this gives the constant.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
// The last tick of the year 9999.
constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

// On a nanosecond clock the cast multiplies by 100 and loses nothing, so -1 tick is exactly 100 ns
// before 1970.
system_clock::time_point FromTicksSinceUnixEpoch(int64_t ticks) {
    return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(Ticks(ticks)));
}

TEST(StorageDateTimeBinary, UnixEpochHasKnownTicksAndTheLocalFlag) {
    const auto binary = static_cast<uint64_t>(DateTimeBinary::ToBinaryLocal(system_clock::time_point{}));
    EXPECT_EQ(binary & KIND_MASK, LOCAL_FLAG);
    EXPECT_EQ(binary & ~KIND_MASK, static_cast<uint64_t>(UNIX_EPOCH_TICKS));

    // Before 1970 part of a tick must floor into the earlier tick, not truncate towards the epoch.
    const auto justBefore = static_cast<uint64_t>(
        DateTimeBinary::ToBinaryLocal(system_clock::time_point{} - std::chrono::nanoseconds(50)));
    // 50 ns before the epoch is half a tick: flooring gives -1, where truncation would give 0.
    EXPECT_EQ(justBefore & ~KIND_MASK, static_cast<uint64_t>(UNIX_EPOCH_TICKS - 1));
}

TEST(StorageDateTimeBinary, RoundTripKeepsTheInstantToOneTick) {
    const system_clock::time_point times[] = {
        FromTicksSinceUnixEpoch(17'356'789'012'345'678),  // 2025
        FromTicksSinceUnixEpoch(-1),                      // just before 1970
        system_clock::time_point{},
    };
    for (system_clock::time_point time : times) {
        const std::optional<system_clock::time_point> back =
            DateTimeBinary::FromBinary(DateTimeBinary::ToBinaryLocal(time));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, time);
    }

    // Below one tick is dropped towards the past.
    const system_clock::time_point now = system_clock::now();
    const std::optional<system_clock::time_point> back =
        DateTimeBinary::FromBinary(DateTimeBinary::ToBinaryLocal(now));
    ASSERT_TRUE(back.has_value());
    // With a clock reading that ends in 789 ns, the expected value ends in 700 ns.
    EXPECT_EQ(*back, std::chrono::floor<Ticks>(now));
}

TEST(StorageDateTimeBinary, AcceptsUnspecifiedUtcAndLocalButNotTheFourthKind) {
    const uint64_t ticks = static_cast<uint64_t>(UNIX_EPOCH_TICKS) + 10'000'000;  // 1970-01-01T00:00:01
    const system_clock::time_point expected = system_clock::time_point{} + std::chrono::seconds(1);
    // The kind does not move the instant: the same ticks give the same time under all three, with
    // no time zone offset applied.
    for (uint64_t kind : {uint64_t{0}, UTC_FLAG, LOCAL_FLAG}) {
        EXPECT_EQ(DateTimeBinary::FromBinary(static_cast<int64_t>(ticks | kind)), expected)
            << "kind " << (kind >> 62);
    }
    EXPECT_EQ(DateTimeBinary::FromBinary(static_cast<int64_t>(ticks | KIND_MASK)), std::nullopt);
}

TEST(StorageDateTimeBinary, RejectsTicksPastYear9999AndInstantsTheClockCannotHold) {
    // MAX_TICKS + 1 is still below bit 62, so the kind bits are zero and it is the range check
    // that refuses it.
    EXPECT_EQ(DateTimeBinary::FromBinary(MAX_TICKS + 1), std::nullopt);
    EXPECT_EQ(
        DateTimeBinary::FromBinary(static_cast<int64_t>(static_cast<uint64_t>(MAX_TICKS + 1) | LOCAL_FLAG)),
        std::nullopt);
    // 64 bits of nanoseconds reach about 292 years to either side of 1970. A coarser clock may
    // hold these dates, so there the checks are left out.
    if constexpr (std::is_same_v<system_clock::duration, std::chrono::nanoseconds>) {
        // Year 1 and year 9999 lie outside a nanosecond clock: empty, not a wrapped-around date.
        EXPECT_EQ(DateTimeBinary::FromBinary(0), std::nullopt);
        EXPECT_EQ(DateTimeBinary::FromBinary(MAX_TICKS), std::nullopt);
    }
}

TEST(StorageDateTimeBinary, NowIsLocalAndCurrent) {
    // The stamp is floored to a tick, so the lower bound must be too; otherwise a stamp taken in
    // the same tick could seem to lie before it.
    const system_clock::time_point before = std::chrono::floor<Ticks>(system_clock::now());
    const int64_t binary = DateTimeBinary::NowLocalBinary();
    const system_clock::time_point after = system_clock::now();

    EXPECT_EQ(static_cast<uint64_t>(binary) & KIND_MASK, LOCAL_FLAG);
    const std::optional<system_clock::time_point> now = DateTimeBinary::FromBinary(binary);
    ASSERT_TRUE(now.has_value());
    EXPECT_GE(*now, before);
    EXPECT_LE(*now, after);
}

}  // namespace
}  // namespace Engine
