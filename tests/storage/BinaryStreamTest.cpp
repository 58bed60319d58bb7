/*
 * Checks that BinaryWriter lays out values as exact bytes and that BinaryReader gets them back, or
 * fails without moving. The writer tests compare against byte tables written by hand; the reader
 * tests take either a writer's output or a deliberately broken stream, and look at the returned
 * optional together with Ok, Position and Remaining. A small allocation recorder, fed by the
 * address sanitizer's malloc hook, shows that a string with an impossible length is refused before
 * memory is requested. Its state is process-wide, so one recorder may be alive at a time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/storage/BinaryReader.h"
#include "platform/storage/BinaryWriter.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOWNHOLD_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOWNHOLD_ALLOCATION_HOOKS 1
#endif
#endif

#ifdef TOWNHOLD_ALLOCATION_HOOKS
// The sanitizer runtime defines this function. It returns 0 when the hooks could not be installed,
// hence the comparison in the constructor below.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace Engine {
namespace {

/// The largest single allocation while watching; only measured in sanitizer builds.
class AllocationWatch {
public:
    AllocationWatch() {
#ifdef TOWNHOLD_ALLOCATION_HOOKS
        // A local static installs the hooks once per process, however many watches are created.
        // They stay in place afterwards, and the Watching flag decides whether they record.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        (void)installed;
#endif
        // The old maximum is cleared before recording starts, so the result covers this watch's
        // lifetime alone.
        Largest().store(0);
        Watching().store(true);
    }
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    ~AllocationWatch() {
        Watching().store(false);
    }

    size_t LargestSoFar() const {
        return Largest().load();
    }

private:
    static std::atomic<bool>& Watching() {
        static std::atomic<bool> watching{false};
        return watching;
    }
    static std::atomic<size_t>& Largest() {
        static std::atomic<size_t> largest{0};
        return largest;
    }
    // Runs inside malloc on whichever thread is allocating, so it must not allocate itself; it
    // touches nothing but the atomics.
    static void OnMalloc(const volatile void*, size_t size) {
        if (Watching().load()) {
            size_t seen = Largest().load();
            // A failed exchange loads the current maximum into seen, so the loop ends as soon as
            // some thread has recorded at least this size. Requests of 64 and 32 bytes leave 64 in
            // either order.
            while (size > seen && !Largest().compare_exchange_weak(seen, size)) {
            }
        }
    }
    static void OnFree(const volatile void*) {}
};

using Bytes = std::vector<uint8_t>;

struct SevenBitCase {
    int32_t value;
    Bytes encoded;
};

TEST(StorageBinaryWriter, SevenBitIntsMatchTheKnownBytes) {
    // Each byte holds seven bits, lowest group first, and its high bit says that more follow. 128
    // has low bits 0, giving 0x80, then 128 >> 7 = 1, giving 0x01. Negative values are treated as
    // 32 unsigned bits: for -1, four full groups take 28 bits and the last four bits make 0x0F.
    const SevenBitCase cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {std::numeric_limits<int32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const SevenBitCase& c : cases) {
        BinaryWriter writer;
        writer.Write7BitEncodedInt(c.value);
        EXPECT_EQ(writer.Bytes(), c.encoded) << "value " << c.value;

        BinaryReader reader(writer.Bytes());
        EXPECT_EQ(reader.Read7BitEncodedInt(), c.value);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

// Values lie back to back without padding or type marks, 4 + 4 + 2 + 8 + 8 + 1 + 4 = 31 bytes, so
// a wrong width in one shifts all that come after it.
TEST(StorageBinaryWriter, FixedWidthValuesAreLittleEndian) {
    BinaryWriter writer;
    writer.WriteInt32(-1);
    writer.WriteFloat(1.0f);
    writer.WriteUInt16(0x1234);
    writer.WriteInt64(0x0102030405060708);
    writer.WriteDouble(1.0);
    writer.WriteBool(true);
    writer.WriteString("h\xC3\xA9");  // "hé": the length counts bytes, not characters

    const Bytes expected = {
        0xFF, 0xFF, 0xFF, 0xFF,                          // int32 -1
        0x00, 0x00, 0x80, 0x3F,                          // float 1.0
        0x34, 0x12,                                      // uint16
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // int64
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // double 1.0
        0x01,                                            // bool
        0x03, 'h',  0xC3, 0xA9,                          // string
    };
    EXPECT_EQ(writer.Bytes(), expected);

    // Taking the bytes hands over the content and leaves the writer empty.
    Bytes taken = writer.TakeBytes();
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(writer.Bytes().empty());
}

TEST(StorageBinaryReader, ReadsBackEverythingWritten) {
    BinaryWriter writer;
    writer.WriteBool(false);
    writer.WriteBool(true);
    writer.WriteByte(0xAB);
    writer.WriteInt16(std::numeric_limits<int16_t>::min());
    writer.WriteUInt16(std::numeric_limits<uint16_t>::max());
    writer.WriteInt32(std::numeric_limits<int32_t>::min());
    writer.WriteUInt32(std::numeric_limits<uint32_t>::max());
    writer.WriteInt64(std::numeric_limits<int64_t>::min());
    writer.WriteUInt64(std::numeric_limits<uint64_t>::max());
    // -0.15625 is -5/32, which binary floating point holds exactly, so plain equality is right
    // when it is read back.
    writer.WriteFloat(-0.15625f);
    writer.WriteDouble(1e300);
    writer.Write7BitEncodedInt(std::numeric_limits<int32_t>::min());
    writer.WriteString("");
    // A length above 127 needs a prefix of two bytes: 300 becomes 0xAC 0x02.
    writer.WriteString(std::string(300, 'x'));

    BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadBool(), false);
    EXPECT_EQ(reader.ReadBool(), true);
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_EQ(reader.ReadInt16(), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(reader.ReadUInt16(), std::numeric_limits<uint16_t>::max());
    EXPECT_EQ(reader.ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader.ReadUInt32(), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(reader.ReadInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(reader.ReadUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(reader.ReadFloat(), -0.15625f);
    EXPECT_EQ(reader.ReadDouble(), 1e300);
    EXPECT_EQ(reader.Read7BitEncodedInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), std::string(300, 'x'));
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(reader.Position(), writer.Bytes().size());
}

TEST(StorageBinaryReader, AnyNonZeroByteIsTrue) {
    const Bytes bytes = {0x02, 0xFF};
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadBool(), true);
    EXPECT_EQ(reader.ReadBool(), true);
}

TEST(StorageBinaryReader, ReadPastTheEndFailsWithoutMovingAndStaysFailed) {
    const Bytes bytes = {0x01, 0x02, 0x03};
    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), std::nullopt);
    EXPECT_FALSE(reader.Ok());
    // Four bytes were asked for and three are there; none of them is consumed.
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(reader.Remaining(), 3u);
    // The stream is broken; what follows cannot be trusted even though it would fit.
    EXPECT_EQ(reader.ReadByte(), std::nullopt);
    EXPECT_FALSE(reader.Ok());
}

TEST(StorageBinaryReader, StringLongerThanTheRestFailsBeforeAllocating) {
    // The length claims 2 GiB: a reader that allocates before checking would try to grab it all.
    const Bytes hugeLength = {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b'};
    // Off by one: says 3 bytes, 2 are left.
    const Bytes oneShort = {0x03, 'a', 'b'};
    for (const Bytes& bytes : {hugeLength, oneShort}) {
        BinaryReader reader(bytes);
        std::optional<std::string> text;
        size_t largestAllocation = 0;
        {
            AllocationWatch watch;
            text = reader.ReadString();
            // Fetched while the watch is alive and before the checks below, whose own allocations
            // must not count.
            largestAllocation = watch.LargestSoFar();
        }
        EXPECT_EQ(text, std::nullopt);
        EXPECT_FALSE(reader.Ok());
        // The length prefix was readable, five bytes in the first case and one in the second, yet
        // the position goes back to before it.
        EXPECT_EQ(reader.Position(), 0u);
        EXPECT_EQ(largestAllocation, 0u);
    }
}

TEST(StorageBinaryReader, MalformedSevenBitIntsFail) {
    // The fifth byte is shifted left by 28, so only its low four bits fit into 32. 0x10 sets the
    // fifth bit, which would land on bit 32.
    const Bytes cases[] = {
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // six bytes
        {0xFF, 0xFF, 0xFF, 0xFF, 0x10},        // fifth byte carries bits past 32
        {0x80, 0x80},                          // ends while more is promised
        {},
    };
    for (const Bytes& bytes : cases) {
        BinaryReader reader(bytes);
        EXPECT_EQ(reader.Read7BitEncodedInt(), std::nullopt) << "size " << bytes.size();
        EXPECT_FALSE(reader.Ok());
        EXPECT_EQ(reader.Position(), 0u);
    }
}

TEST(StorageBinaryReader, NegativeStringLengthFails) {
    BinaryWriter writer;
    // -1 is itself a well-formed seven-bit integer, so it is ReadString that has to refuse it as a
    // length.
    writer.Write7BitEncodedInt(-1);
    writer.WriteInt32(0);
    BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadString(), std::nullopt);
    EXPECT_FALSE(reader.Ok());
}

}  // namespace
}  // namespace Engine
