/*
 * Walks a borrowed byte span from front to back and turns it into typed values. The fixed-width
 * reads end in ReadLittleEndian, with signed and floating types built on the unsigned ones, while
 * ReadString takes its length from Read7BitEncodedInt. They share `position` and `ok`: success
 * advances the position, and Fail puts it back and clears `ok`, which nothing here sets again. The
 * stream carries no type marks, so fields must be read in the order and with the types they were
 * written.
 */
#include "platform/storage/BinaryReader.h"

#include <bit>

namespace Engine {
namespace {

// Four bytes of 7 bits cover 28 bits, so a full 32-bit value needs a fifth.
constexpr int MAX_7BIT_BYTES = 5;
// The fifth byte carries bits 28..31 only.
constexpr uint8_t MAX_LAST_7BIT_BYTE = 0x0F;

}  // namespace

// Returning nullopt_t lets a caller of any optional type write `return Fail(...)`.
std::nullopt_t BinaryReader::Fail(size_t rewindTo) {
    position = rewindTo;
    ok = false;
    return std::nullopt;
}

// Bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234 on any host. `byteCount` must not exceed 8, or the
// shift would reach the width of the result.
std::optional<uint64_t> BinaryReader::ReadLittleEndian(size_t byteCount) {
    // Comparing with Remaining avoids a sum that could wrap; `position` never passes the end, so
    // Remaining cannot wrap either.
    if (!ok || Remaining() < byteCount) {
        return Fail(position);
    }
    uint64_t value = 0;
    for (size_t i = 0; i < byteCount; ++i) {
        value |= static_cast<uint64_t>(bytes[position + i]) << (8 * i);
    }
    position += byteCount;
    return value;
}

std::optional<bool> BinaryReader::ReadBool() {
    std::optional<uint64_t> raw = ReadLittleEndian(1);
    if (!raw) {
        return std::nullopt;
    }
    return *raw != 0;
}

std::optional<uint8_t> BinaryReader::ReadByte() {
    std::optional<uint64_t> raw = ReadLittleEndian(1);
    if (!raw) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(*raw);
}

std::optional<int16_t> BinaryReader::ReadInt16() {
    std::optional<uint16_t> raw = ReadUInt16();
    if (!raw) {
        return std::nullopt;
    }
    // The cast keeps the bits, so 0xFFFF becomes -1.
    return static_cast<int16_t>(*raw);
}

std::optional<uint16_t> BinaryReader::ReadUInt16() {
    std::optional<uint64_t> raw = ReadLittleEndian(2);
    if (!raw) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(*raw);
}

std::optional<int32_t> BinaryReader::ReadInt32() {
    std::optional<uint32_t> raw = ReadUInt32();
    if (!raw) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*raw);
}

std::optional<uint32_t> BinaryReader::ReadUInt32() {
    std::optional<uint64_t> raw = ReadLittleEndian(4);
    if (!raw) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(*raw);
}

std::optional<int64_t> BinaryReader::ReadInt64() {
    std::optional<uint64_t> raw = ReadLittleEndian(8);
    if (!raw) {
        return std::nullopt;
    }
    return static_cast<int64_t>(*raw);
}

std::optional<uint64_t> BinaryReader::ReadUInt64() {
    return ReadLittleEndian(8);
}

std::optional<float> BinaryReader::ReadFloat() {
    std::optional<uint32_t> raw = ReadUInt32();
    if (!raw) {
        return std::nullopt;
    }
    // Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0f.
    return std::bit_cast<float>(*raw);
}

std::optional<double> BinaryReader::ReadDouble() {
    std::optional<uint64_t> raw = ReadUInt64();
    if (!raw) {
        return std::nullopt;
    }
    return std::bit_cast<double>(*raw);
}

std::optional<int32_t> BinaryReader::Read7BitEncodedInt() {
    size_t start = position;
    if (!ok) {
        return Fail(start);
    }
    uint32_t value = 0;
    for (int index = 0; index < MAX_7BIT_BYTES; ++index) {
        if (Remaining() == 0) {
            return Fail(start);
        }
        // The position moves before the value is known to be good, so each failure below rewinds
        // to `start`.
        uint8_t byte = bytes[position++];
        if (index == MAX_7BIT_BYTES - 1) {
            // This also refuses a set high bit, so a sixth byte is never asked for.
            if (byte > MAX_LAST_7BIT_BYTE) {
                return Fail(start);
            }
            value |= static_cast<uint32_t>(byte) << (7 * index);
            return static_cast<int32_t>(value);
        }
        // For example, AC 02 gives 0x2C | 2 << 7 = 44 + 256 = 300.
        value |= static_cast<uint32_t>(byte & 0x7F) << (7 * index);
        if ((byte & 0x80) == 0) {
            return static_cast<int32_t>(value);
        }
    }
    return Fail(start);
}

std::optional<std::string> BinaryReader::ReadString() {
    // Taken before the length prefix, so a string whose body does not fit is rewound as a whole.
    size_t start = position;
    std::optional<int32_t> length = Read7BitEncodedInt();
    if (!length) {
        return std::nullopt;
    }
    // A five-byte length can decode to a negative number, so the sign is tested before the cast to
    // size_t.
    if (*length < 0 || static_cast<size_t>(*length) > Remaining()) {
        return Fail(start);
    }
    if (*length == 0) {
        return std::string();
    }
    // The characters are copied, so the string may outlive the span; they are not checked to be
    // valid UTF-8.
    const auto* first = reinterpret_cast<const char*>(bytes.data() + position);
    position += static_cast<size_t>(*length);
    return std::string(first, static_cast<size_t>(*length));
}

}  // namespace Engine
