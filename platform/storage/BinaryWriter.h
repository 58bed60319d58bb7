#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

/// Builds a little-endian byte stream, the layout save files use on every machine.
class BinaryWriter {
public:
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    /// Hands the bytes over and leaves the writer empty.
    std::vector<uint8_t> TakeBytes();

    /// One byte, 0 or 1.
    void WriteBool(bool value);
    void WriteByte(uint8_t value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteUInt64(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    /// 7 bits a byte, low group first, high bit set while more follow; negatives take 5 bytes.
    void Write7BitEncodedInt(int32_t value);
    /// The byte length as a 7-bit-encoded int, then the UTF-8 bytes.
    void WriteString(std::string_view utf8);

private:
    void WriteLittleEndian(uint64_t value, int byteCount);

    std::vector<uint8_t> bytes;
};

}  // namespace Engine
