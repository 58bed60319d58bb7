/*
 * Appends values to one growing byte vector in call order, with nothing between them to tell
 * fields apart. Multi-byte numbers go through WriteLittleEndian, floating types as their bit
 * patterns, and string lengths through Write7BitEncodedInt. BinaryReader must mirror the sequence
 * of calls to get the values back.
 */
#include "platform/storage/BinaryWriter.h"

#include <bit>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

std::vector<uint8_t> BinaryWriter::TakeBytes() {
    std::vector<uint8_t> taken = std::move(bytes);
    // A moved-from vector has no guaranteed content, so it is cleared before the writer is used
    // again.
    bytes.clear();
    return taken;
}

// Emits the low `byteCount` bytes and drops the rest: 0x1234 with 2 gives 34 12.
void BinaryWriter::WriteLittleEndian(uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void BinaryWriter::WriteBool(bool value) {
    bytes.push_back(value ? 1 : 0);
}
void BinaryWriter::WriteByte(uint8_t value) {
    bytes.push_back(value);
}
void BinaryWriter::WriteInt16(int16_t value) {
    WriteLittleEndian(static_cast<uint16_t>(value), 2);
}
void BinaryWriter::WriteUInt16(uint16_t value) {
    WriteLittleEndian(value, 2);
}
void BinaryWriter::WriteInt32(int32_t value) {
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}
void BinaryWriter::WriteUInt32(uint32_t value) {
    WriteLittleEndian(value, 4);
}
void BinaryWriter::WriteInt64(int64_t value) {
    WriteLittleEndian(static_cast<uint64_t>(value), 8);
}
void BinaryWriter::WriteUInt64(uint64_t value) {
    WriteLittleEndian(value, 8);
}
void BinaryWriter::WriteFloat(float value) {
    WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}
void BinaryWriter::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<uint64_t>(value), 8);
}

void BinaryWriter::Write7BitEncodedInt(int32_t value) {
    // Unsigned, so negatives pass the loop test and shift in zeros: -1 gives FF FF FF FF 0F.
    auto remaining = static_cast<uint32_t>(value);
    while (remaining >= 0x80) {
        // The narrowing cast drops the higher bits: 300 gives AC, then 02.
        bytes.push_back(static_cast<uint8_t>(remaining | 0x80));
        remaining >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(remaining));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    // A larger size would turn negative in the int32_t cast below, and ReadString refuses negative
    // lengths.
    if (utf8.size() > static_cast<size_t>(INT32_MAX)) {
        // No reader could take it back; an empty string keeps the stream readable.
        Log::Error("[BinaryWriter] A string of " + std::to_string(utf8.size()) +
                   " bytes is too long to store; wrote an empty one");
        Write7BitEncodedInt(0);
        return;
    }
    Write7BitEncodedInt(static_cast<int32_t>(utf8.size()));
    bytes.insert(bytes.end(), utf8.begin(), utf8.end());
}

}  // namespace Engine
