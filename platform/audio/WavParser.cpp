/*
 * Turns the bytes of a WAV file into interleaved float samples. `Parse` checks the RIFF header and
 * walks the chunks once, keeping the first format chunk and the first data chunk in whichever
 * order they come. Decoding waits until the walk is over, since it needs both. A refusal at any
 * stage puts its reason in `error` and returns nothing.
 */
#include "platform/audio/WavParser.h"

#include <cmath>
#include <cstring>

namespace Engine {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t CHUNK_HEADER = 8;
constexpr size_t FORMAT_MIN_SIZE = 16;
constexpr size_t EXTENSIBLE_MIN_SIZE = 40;
constexpr size_t EXTENSIBLE_SUBFORMAT_OFFSET = 24;
constexpr uint32_t MAX_FREQUENCY = 384000;

// Builds the value from single bytes, lowest first, so neither the alignment of `at` nor the byte
// order of the machine matters. The caller must have checked that the bytes exist.
uint16_t U16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// Each byte is widened before its shift, because a top byte of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t U32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// Bytes outside printable ASCII become '?', so a damaged name cannot put control characters into
// the error message.
std::string ChunkName(const uint8_t* at) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(at[i]);
        name += (c >= 32 && c < 127) ? c : '?';
    }
    return name;
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Accepts only the layouts `Decode` can read. On failure `format` may be partly filled, which is
// why `Parse` reads into a local and keeps it only on success.
bool ReadFormat(std::span<const uint8_t> chunk, Format& format, std::string& error) {
    if (chunk.size() < FORMAT_MIN_SIZE) {
        error = "the format chunk is " + std::to_string(chunk.size()) + " bytes, fewer than 16";
        return false;
    }
    const uint8_t* at = chunk.data();
    format.tag = U16(at);
    format.channels = U16(at + 2);
    format.frequency = U32(at + 4);
    format.blockAlign = U16(at + 12);
    format.bits = U16(at + 14);
    if (format.tag == FORMAT_EXTENSIBLE) {
        if (chunk.size() < EXTENSIBLE_MIN_SIZE) {
            error = "the extensible format chunk is too short";
            return false;
        }
        // The sub-format GUID starts with the plain format tag.
        format.tag = U16(at + EXTENSIBLE_SUBFORMAT_OFFSET);
    }
    // Tag and bit depth are checked as a pair because `Decode` looks at the bits alone: after
    // this, 32 bits can only mean float.
    const bool integer = format.tag == FORMAT_PCM && (format.bits == 8 || format.bits == 16);
    const bool floating = format.tag == FORMAT_FLOAT && format.bits == 32;
    if (!integer && !floating) {
        error = "unsupported sample format " + std::to_string(format.tag) + " with " +
                std::to_string(format.bits) + " bits (8- or 16-bit integer or 32-bit float only)";
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = std::to_string(format.channels) + " channels (mono or stereo only)";
        return false;
    }
    if (format.frequency == 0 || format.frequency > MAX_FREQUENCY) {
        error = "sample rate " + std::to_string(format.frequency) + " is out of range";
        return false;
    }
    // 16-bit stereo must give 2 * (16 / 8) = 4 bytes a frame. As channels and bits are already
    // known to be nonzero, this also rules out a block size of 0, by which `Parse` later divides.
    if (format.blockAlign != format.channels * (format.bits / 8)) {
        error = "block size " + std::to_string(format.blockAlign) + " does not match the channels and bits";
        return false;
    }
    return true;
}

// Integer samples are scaled by half their range. 8-bit ones are unsigned with silence at 128, so
// 0 gives -1 and 192 gives 0.5; 16-bit ones are signed, so -32768 gives -1 and 16384 gives 0.5.
float Decode(const uint8_t* at, const Format& format) {
    if (format.bits == 8) {
        return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
    }
    if (format.bits == 16) {
        return static_cast<float>(static_cast<int16_t>(U16(at))) / 32768.0f;
    }
    const uint32_t bits = U32(at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // A NaN or infinity would poison the whole mix.
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

std::optional<WavData> WavParser::Parse(std::span<const uint8_t> bytes, std::string& error) {
    // The length test must come first, since both comparisons and the size field read within these
    // 12 bytes.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "no RIFF/WAVE header";
        return std::nullopt;
    }
    const uint32_t riffSize = U32(bytes.data() + 4);
    // The RIFF size counts what follows the first 8 bytes, including the 4 of "WAVE", hence the
    // lower bound of 4. A file of 44 bytes may claim 36 at most; if it claims less, the bytes
    // after that are ignored.
    if (riffSize < 4 || riffSize > bytes.size() - CHUNK_HEADER) {
        error = "the RIFF header claims " + std::to_string(riffSize) + " bytes but " +
                std::to_string(bytes.size() - CHUNK_HEADER) + " follow it";
        return std::nullopt;
    }
    const std::span<const uint8_t> body = bytes.subspan(12, riffSize - 4);

    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t offset = 0;
    // `offset` never exceeds the body's size here, so the unsigned subtraction cannot wrap. Fewer
    // than 8 leftover bytes end the walk without an error.
    while (body.size() - offset >= CHUNK_HEADER) {
        const uint8_t* header = body.data() + offset;
        const uint32_t size = U32(header + 4);
        const size_t left = body.size() - offset - CHUNK_HEADER;
        // Comparing with the bytes left, rather than adding `size` to `offset` first, keeps a huge
        // claimed size out of the arithmetic.
        if (size > left) {
            error = "chunk '" + ChunkName(header) + "' claims " + std::to_string(size) + " bytes but only " +
                    std::to_string(left) + " remain";
            return std::nullopt;
        }
        const std::span<const uint8_t> chunk = body.subspan(offset + CHUNK_HEADER, size);
        if (std::memcmp(header, "fmt ", 4) == 0 && !format) {
            Format read;
            if (!ReadFormat(chunk, read, error)) {
                return std::nullopt;
            }
            format = read;
        } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
            data = chunk;
            haveData = true;
        }
        // Chunks are padded to an even size; a last chunk may lack its pad byte.
        offset += CHUNK_HEADER + size + (size & 1u);
        if (offset > body.size()) {
            // The pad of an odd-sized last chunk can put the offset one past the body; without
            // this the loop condition would wrap to a huge number.
            offset = body.size();
        }
    }
    if (!format) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }

    WavData out;
    out.Channels = format->channels;
    out.Frequency = static_cast<int>(format->frequency);
    const size_t frames = data.size() / format->blockAlign;  // a partial last frame is dropped
    const size_t sampleBytes = format->bits / 8;
    // With 16-bit stereo, 10 data bytes make 2 whole frames and so 4 samples, read 2 bytes apart.
    out.Samples.resize(frames * format->channels);
    for (size_t i = 0; i < out.Samples.size(); ++i) {
        out.Samples[i] = Decode(data.data() + i * sampleBytes, *format);
    }
    return out;
}

}  // namespace Engine
