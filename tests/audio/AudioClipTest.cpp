/*
 * Builds WAV files byte by byte and checks what the decoder makes of good, unusual and damaged
 * ones. The small writers append fields, `Wav` joins them into a whole file, and `Pcm16` and
 * `Float32` pack its samples. Two tests hand the bytes straight to `FromWavBytes`; the others
 * write them into a content folder and load them through `AssetDatabase`, which brings in caching
 * and references from authored JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::AssetDatabase;
using Engine::AudioClip;
using ::testing::HasSubstr;

// WAV stores the low byte first: 0x1234 is written as 34 12, whatever the byte order of the
// machine.
void Put16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    Put16(bytes, static_cast<uint16_t>(value));
    Put16(bytes, static_cast<uint16_t>(value >> 16));
}

// Byte by byte: GCC 12 takes a four-byte range insert into a new vector for an overflow when optimising.
void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// Positions in a file made by `Wav`. The format size follows the 12-byte header and a 4-byte tag;
// the data size comes after 12 + 8 + 16 + 4 = 40 bytes. They do not hold once a chunk is inserted.
constexpr size_t FORMAT_SIZE_OFFSET = 16;
constexpr size_t DATA_SIZE_OFFSET = 40;

/// A canonical file: RIFF header, a 16-byte format chunk, then the data chunk.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    // The size counts everything after itself: `WAVE`, the format chunk with its 8-byte head, the
    // head of the data chunk, and the data.
    Put32(bytes, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, format);
    Put16(bytes, channels);
    Put32(bytes, rate);
    // Bytes per second, then bytes per frame: 44100 Hz in 16-bit stereo gives 176400 and 4.
    Put32(bytes, rate * channels * bits / 8);
    Put16(bytes, static_cast<uint16_t>(channels * bits / 8));
    Put16(bytes, bits);
    PutTag(bytes, "data");
    Put32(bytes, static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> samples) {
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples) {
        // The cast keeps the two's complement bits, so -32768 becomes 0x8000 and is stored as 00
        // 80.
        Put16(bytes, static_cast<uint16_t>(sample));
    }
    return bytes;
}

std::vector<uint8_t> Float32(std::initializer_list<float> samples) {
    std::vector<uint8_t> bytes;
    for (float sample : samples) {
        uint32_t bits = 0;
        // Copies the bit pattern; a cast would convert 0.25 to the integer 0.
        std::memcpy(&bits, &sample, sizeof bits);
        Put32(bytes, bits);
    }
    return bytes;
}

class AudioClipTest : public Testing::TestWorld {
protected:
    // The asset path has no extension; `.wav` is added only for the file on disk. The temporary
    // stream closes at the end of its statement, so the bytes are written before the database is
    // cleared and the next load reads the new file.
    void WriteWav(const std::string& assetPath, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path file = content.Root() / (assetPath + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        AssetDatabase::Clear();
    }

    Testing::ContentFolder content;
};

TEST_F(AudioClipTest, DecodesEverySupportedSampleFormat) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int channels;
        int frequency;
        std::vector<float> samples;
    };
    // 16-bit samples are divided by 32768, so 16384 gives 0.5 and 32767 stays just below 1. 8-bit
    // samples are unsigned around 128: 192 gives 64 / 128 = 0.5 and 0 gives -1. In the last case 6
    // bytes hold one 4-byte stereo frame and half of another, which is dropped.
    const Case cases[] = {
        {"16-bit mono",
         Wav(1, 1, 22050, 16, Pcm16({0, 16384, -32768, 32767})),
         1,
         22050,
         {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
        {"16-bit stereo",
         Wav(1, 2, 44100, 16, Pcm16({16384, -16384, 0, 8192})),
         2,
         44100,
         {0.5f, -0.5f, 0.0f, 0.25f}},
        {"8-bit", Wav(1, 1, 11025, 8, {128, 192, 0, 255}), 1, 11025, {0.0f, 0.5f, -1.0f, 127.0f / 128.0f}},
        {"float", Wav(3, 2, 48000, 32, Float32({0.25f, -0.75f})), 2, 48000, {0.25f, -0.75f}},
        {"odd data size drops the partial frame",
         Wav(1, 2, 8000, 16, Pcm16({100, 200, 300})),
         2,
         8000,
         {100.0f / 32768.0f, 200.0f / 32768.0f}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<AudioClip> clip = AudioClip::FromWavBytes(c.bytes, c.name);
        ASSERT_NE(clip, nullptr) << c.name << ": " << (Errors().empty() ? "" : Errors().back());
        EXPECT_EQ(clip->Channels(), c.channels) << c.name;
        EXPECT_EQ(clip->Frequency(), c.frequency) << c.name;
        // Exact comparison works because the divisors are powers of two, so every expected value
        // is exact in a float.
        EXPECT_EQ(clip->Data(), c.samples) << c.name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AudioClipTest, SkipsUnknownChunksAndKnowsItsLength) {
    // 12000 bytes of 16-bit mono are 6000 samples, or 0.75 s at 8000 Hz.
    std::vector<uint8_t> bytes = Wav(1, 1, 8000, 16, std::vector<uint8_t>(8000 * 2 * 3 / 4, 0));
    // An odd-sized metadata chunk with its pad byte, between the header and the format chunk.
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just behind `WAVE`. The chunk states 3 bytes but takes up 4; a reader that
    // ignored the pad byte would look for the next tag one byte early.
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    const uint32_t riffSize = static_cast<uint32_t>(bytes.size() - 8);
    std::memcpy(bytes.data() + 4, &riffSize, 4);

    const std::unique_ptr<AudioClip> clip = AudioClip::FromWavBytes(bytes, "Listed.wav");
    ASSERT_NE(clip, nullptr) << (Errors().empty() ? "" : Errors().back());
    EXPECT_EQ(clip->Samples(), 6000);
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
}

TEST_F(AudioClipTest, BrokenFilesGiveOneErrorLineAndNoClip) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const std::vector<uint8_t> good = Wav(1, 1, 8000, 16, Pcm16({1, 2, 3, 4}));
    std::vector<uint8_t> truncated = good;
    // Three of the 8 data bytes remain, while the chunk head still says 8.
    truncated.resize(truncated.size() - 5);
    std::vector<uint8_t> lyingData = good;
    // This is the third byte of the size, so it adds 0x10 * 65536 = 1048576 to the 8 already
    // there.
    lyingData[DATA_SIZE_OFFSET + 2] = 0x10;  // claims about a megabyte
    std::vector<uint8_t> lyingFormat = good;
    // The largest 32-bit size. Added to an offset in 32 bits it would wrap round to a small number
    // and seem to fit.
    std::memset(lyingFormat.data() + FORMAT_SIZE_OFFSET, 0xFF, 4);
    std::vector<uint8_t> notRiff = good;
    notRiff[3] = 'X';
    // Keeps the header and the format chunk, 12 + 8 + 16 = 36 bytes. The stated size becomes 36 -
    // 8 = 28, so the absent data chunk is the only fault.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    noData[4] = 28;
    const Case cases[] = {
        {"Truncated", truncated, "claims"},
        {"LyingData", lyingData, "chunk 'data' claims"},
        {"LyingFormat", lyingFormat, "chunk 'fmt ' claims"},
        {"NotRiff", notRiff, "no RIFF/WAVE header"},
        {"Empty", {}, "no RIFF/WAVE header"},
        {"NoData", noData, "no data chunk"},
        {"TwentyFourBit", Wav(1, 1, 8000, 24, {0, 0, 0}), "unsupported sample format"},
        {"ThreeChannels", Wav(1, 3, 8000, 16, Pcm16({0, 0, 0})), "3 channels"},
        {"ZeroRate", Wav(1, 1, 0, 16, Pcm16({0})), "sample rate 0"},
    };
    for (const Case& c : cases) {
        Engine::Log::ClearCapture();
        const std::string path = std::string("sounds/bad/") + c.name;
        WriteWav(path, c.bytes);
        EXPECT_EQ(AssetDatabase::Load<AudioClip>(path), nullptr) << c.name;
        // The second load must not add another line, so the database has to remember the failure.
        // `WriteWav` clears that memory before the next case.
        EXPECT_EQ(AssetDatabase::Load<AudioClip>(path), nullptr) << c.name;
        ASSERT_EQ(Errors().size(), 1u) << c.name;
        EXPECT_THAT(Errors()[0], HasSubstr(std::string(c.name) + ".wav")) << c.name;
        EXPECT_THAT(Errors()[0], HasSubstr(c.message)) << c.name;
    }
}

TEST_F(AudioClipTest, AuthoredSourcesLoadTheirClipAndMixerGroup) {
    // 24000 bytes are 12000 samples, half a second at this rate.
    WriteWav("sounds/ui/Click", Wav(1, 1, 24000, 16, std::vector<uint8_t>(24000 * 2 / 2, 0)));
    content.Write("audio/Mixer", R"({"type": "AudioMixer",
        "Groups": [{"Name": "Master"}, {"Name": "Sfx", "Parent": "Master", "Volume": -6}],
        "ExposedParameters": [{"Name": "SfxVolume", "Group": "Sfx"}]})");
    // The part before the colon in `OutputGroup` is the mixer asset and the part after it the
    // group inside.
    content.Write("templates/Speaker", R"({"type": "Template", "root": {"name": "Speaker", "components": [
        {"type": "AudioSource", "Clip": "sounds/ui/Click", "OutputGroup": "audio/Mixer:Sfx", "Loop": true,
         "SpatialBlend": 1, "RolloffMode": 2, "CustomRolloffCurve": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 0}],
         "Priority": 10, "MaxDistance": 40}]}})");
    content.Write("templates/Wrong", R"({"type": "Template", "root": {"name": "Wrong", "components": [
        {"type": "AudioSource", "OutputGroup": "audio/Mixer:Voices"}]}})");
    const auto* speaker = AssetDatabase::Load<Engine::Template>("templates/Speaker");
    ASSERT_NE(speaker, nullptr);

    auto* source = Engine::Instantiate(*speaker).GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip(), AssetDatabase::Load<AudioClip>("sounds/ui/Click")) << "loaded once, shared";
    EXPECT_FLOAT_EQ(source->Clip()->Length(), 0.5f);
    const auto* mixer = AssetDatabase::Load<Engine::AudioMixer>("audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(source->OutputGroup.Get(), mixer->FindGroup("Sfx"));
    EXPECT_EQ(source->OutputGroup.Get()->Parent(), mixer->FindGroup("Master"));
    EXPECT_EQ(source->RolloffMode, Engine::AudioRolloffMode::Custom);
    EXPECT_EQ(source->CustomRolloffCurve.size(), 2u);
    EXPECT_TRUE(source->IsPlaying()) << "plays on wake by default";

    Engine::Instantiate(*AssetDatabase::Load<Engine::Template>("templates/Wrong"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("has no group 'Voices'"));
}

}  // namespace
