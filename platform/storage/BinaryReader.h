#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine {

/// Reads what BinaryWriter wrote, from bytes it does not own; they must outlive the reader.
/// A read that does not fit fails without moving the position. After any failure `Ok` stays
/// false and every later read fails too, since nothing after a broken field can be trusted.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    bool Ok() const { return ok; }
    size_t Position() const { return position; }
    size_t Remaining() const { return bytes.size() - position; }

    /// Any non-zero byte reads as true.
    std::optional<bool> ReadBool();
    std::optional<uint8_t> ReadByte();
    std::optional<int16_t> ReadInt16();
    std::optional<uint16_t> ReadUInt16();
    std::optional<int32_t> ReadInt32();
    std::optional<uint32_t> ReadUInt32();
    std::optional<int64_t> ReadInt64();
    std::optional<uint64_t> ReadUInt64();
    std::optional<float> ReadFloat();
    std::optional<double> ReadDouble();
    /// At most 5 bytes, the fifth holding only the top 4 bits.
    std::optional<int32_t> Read7BitEncodedInt();
    /// The length is checked against the bytes left before anything is allocated.
    std::optional<std::string> ReadString();

private:
    std::optional<uint64_t> ReadLittleEndian(size_t byteCount);
    std::nullopt_t Fail(size_t rewindTo);

    std::span<const uint8_t> bytes;
    size_t position = 0;
    bool ok = true;
};

}  // namespace Engine
