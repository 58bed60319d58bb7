/*
 * Checks how the binary save format is read and written, using golden files, cut files, files with
 * one flipped bit and hand-made ones. Bytes go through LoadFromStream, and the resulting maps are
 * compared with expected ones or written out and loaded again. The log is part of what is tested:
 * the fixture turns the echo off and clears the capture, and the tests count the lines a load
 * leaves. The loops that expect failing loads therefore clear the capture before each load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "economy/saves/SaveGolden.h"
#include "economy/saves/format/SaveFileData.h"
#include "platform/core/Log.h"
#include "platform/storage/BinaryWriter.h"

namespace MainProject {
namespace {

using Testing::SaveGolden::GoldenFile;
using Testing::SaveGolden::GoldenFiles;
using Testing::SaveGolden::ReadGolden;

class SaveFileDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::ClearCapture();
    }
    void TearDown() override {
        Engine::Log::ClearCapture();
        Engine::Log::SetEchoToStderr(true);
    }

    // With no map present at the start, a map found after a load can have come from the file
    // alone.
    static SaveFileData NoMaps() { return SaveFileData(false, false, false, false); }

    // What a file cut after `sections` whole sections loads to over a channel without maps.
    static SaveFileData SectionsBefore(const SaveFileData& full, size_t sections) {
        // Sections count in file order: mining zones, buildable zones, factories, health. With
        // sections = 2 the result has the first two maps, and the other two stay absent rather
        // than empty.
        SaveFileData cut = NoMaps();
        if (sections > 0)
            cut.MiningZones = full.MiningZones;
        if (sections > 1)
            cut.BuildableZones = full.BuildableZones;
        if (sections > 2)
            cut.Factories = full.Factories;
        if (sections > 3)
            cut.Healtses = full.Healtses;
        return cut;
    }

    // What a channel holds must write a file that reloads to the same maps and writes the same bytes.
    static void ExpectRoundTrip(const SaveFileData& loaded, const std::string& label) {
        const std::vector<uint8_t> written = loaded.WriteSaveData();
        SaveFileData again = NoMaps();
        // A fatal assertion leaves this helper but not its caller, so the loops go on to their
        // next case after a failure. The label tells which case it was.
        ASSERT_TRUE(again.LoadFromStream(written, "again")) << label;
        EXPECT_TRUE(again == loaded) << label;
        EXPECT_EQ(again.WriteSaveData(), written) << label;
    }
};

TEST_F(SaveFileDataTest, GoldenFilesLoadToTheirMapsAndWriteBackByteForByte) {
    for (const GoldenFile& golden : GoldenFiles()) {
        SCOPED_TRACE(golden.name);
        const std::vector<uint8_t> bytes = ReadGolden(golden.name);
        // The last section end must be the file size; otherwise the golden table and the file on
        // disk disagree and the later checks would mean little.
        ASSERT_EQ(bytes.size(), golden.sectionEnds.back());
        SaveFileData loaded = NoMaps();
        ASSERT_TRUE(loaded.LoadFromStream(bytes, golden.name));
        EXPECT_TRUE(loaded == golden.expected);
        EXPECT_EQ(loaded.WriteSaveData(), bytes);
        EXPECT_TRUE(Engine::Log::Captured().empty());
    }
}

TEST_F(SaveFileDataTest, EveryTruncationLoadsOnlyAtASectionBoundaryWithTheSectionsBeforeIt) {
    for (const GoldenFile& golden : GoldenFiles()) {
        const std::vector<uint8_t> bytes = ReadGolden(golden.name);
        // The full length is left out because the golden test covers it, so the last section end
        // is not reached here.
        for (size_t length = 0; length < bytes.size(); ++length) {
            const std::string label = std::string(golden.name) + " cut at " + std::to_string(length);
            Engine::Log::ClearCapture();
            SaveFileData loaded = NoMaps();
            const bool ok = loaded.LoadFromStream({bytes.data(), length}, golden.name);
            // The index of the matching end is also the number of whole sections before the cut. A
            // cut right after the two version bytes matches index 0 and loads with no maps; a cut
            // that matches no end leaves the index at the table's size, and the load must fail.
            size_t boundary = 0;
            while (boundary < golden.sectionEnds.size() && golden.sectionEnds[boundary] != length)
                ++boundary;
            const bool atBoundary = boundary < golden.sectionEnds.size();
            EXPECT_EQ(ok, atBoundary) << label;
            if (ok) {
                EXPECT_TRUE(loaded == SectionsBefore(golden.expected, boundary)) << label;
                ExpectRoundTrip(loaded, label);
            }
            // A file too short for its version fails silently; a cut section says so once.
            const size_t expectedLines = ok || length < 2 ? 0 : 1;
            EXPECT_EQ(Engine::Log::Captured().size(), expectedLines) << label;
        }
    }
}

TEST_F(SaveFileDataTest, EverySingleBitFlipLoadsSafelyWithAtMostOneLine) {
    for (const GoldenFile& golden : GoldenFiles()) {
        // Not const, unlike in the other tests: one buffer is changed and restored in place
        // instead of being copied for each bit.
        std::vector<uint8_t> bytes = ReadGolden(golden.name);
        for (size_t index = 0; index < bytes.size(); ++index) {
            for (int bit = 0; bit < 8; ++bit) {
                const std::string label = std::string(golden.name) + " byte " + std::to_string(index) +
                                          " bit " + std::to_string(bit);
                Engine::Log::ClearCapture();
                bytes[index] ^= static_cast<uint8_t>(1u << bit);
                SaveFileData loaded = NoMaps();
                // The result is ignored on purpose, since a flipped bit may still give a valid
                // file, for example one with another health value. What counts is that the object
                // stays consistent afterwards.
                loaded.LoadFromStream(bytes, golden.name);
                // Loaded or not, what is in memory is what the next save writes.
                ExpectRoundTrip(loaded, label);
                // The same XOR a second time restores the byte, so each pass differs from the
                // golden file by exactly one bit.
                bytes[index] ^= static_cast<uint8_t>(1u << bit);
                EXPECT_LE(Engine::Log::Captured().size(), 1u) << label;
            }
        }
    }
}

TEST_F(SaveFileDataTest, HandMadeCasesLoadAsTheFileSays) {
    using Bytes = std::vector<uint8_t>;
    // Puts the current version in front, so that a case fails or loads because of its own content
    // and not because of the version check.
    auto file = [](auto build) {
        Engine::BinaryWriter writer;
        writer.WriteUInt16(SaveFileData::SaveVersion);
        build(writer);
        return writer.TakeBytes();
    };
    auto healthEntry = [](Engine::BinaryWriter& writer, const std::string& key, uint16_t health) {
        writer.WriteString(key);
        writer.WriteUInt16(health);
    };
    // Writes the record counts of the three sections before health. With zero or negative counts
    // no records follow, so the next value written is the health count.
    auto sections = [](Engine::BinaryWriter& writer, int32_t mining, int32_t buildable, int32_t factories) {
        writer.WriteInt32(mining);
        writer.WriteInt32(buildable);
        writer.WriteInt32(factories);
    };
    struct Case {
        const char* name;
        Bytes bytes;
        bool loads;
        const char* healthKey;  ///< the one health record after the load, over a channel that held "kept"
        const char* errorPart;  ///< in the one error line; null for none
    };
    const std::vector<Case> cases = {
        {"EndsAfterVersionKeepsMaps", file([](auto&) {}), true, "kept", nullptr},
        {"NegativeCountKeepsMaps", file([&](auto& w) {
             // The lowest and a small negative count are both accepted without a line in the log,
             // and the -1 for health leaves the record \"kept\" where it was instead of emptying
             // the map.
             sections(w, -5, INT32_MIN, 0);
             w.WriteInt32(-1);
         }),
         true, "kept", nullptr},
        {"TrailingBytesIgnored", file([&](auto& w) {
             sections(w, 0, 0, 0);
             w.WriteInt32(1);
             healthEntry(w, "a", 3);
             // These four bytes lie after the one record the count announces. The load succeeds
             // and drops them, and \"a\" has replaced \"kept\" rather than joined it.
             w.WriteUInt32(0xDEADBEEF);
         }),
         true, "a", nullptr},
        {"AbsurdSectionCount", file([&](auto& w) { w.WriteInt32(INT32_MAX); }), false, "kept",
         "past the end of data"},
        {"AbsurdListCount", file([&](auto& w) {
             w.WriteInt32(1);
             w.WriteString("zone");
             // The list length is far beyond the bytes that are left, so the load has to report
             // the end of data, naming the record it was in.
             w.WriteInt32(INT32_MAX);
         }),
         false, "kept", "end of data in the record of \"zone\""},
        {"KeyLengthOverFiveBytes", file([&](auto& w) {
             sections(w, 0, 0, 0);
             w.WriteInt32(1);
             // In a 7-bit encoded length the high bit says that another byte follows. Six bytes of
             // 0x80 therefore run past the five that a 32-bit length can take.
             for (int i = 0; i < 6; ++i)
                 w.WriteByte(0x80);
             w.WriteUInt16(0);
         }),
         false, "kept", "malformed key string"},
        {"NegativeKeyLength", file([&](auto& w) {
             sections(w, 0, 0, 0);
             w.WriteInt32(1);
             w.Write7BitEncodedInt(-1);
             w.WriteUInt16(0);
         }),
         false, "kept", "malformed key string"},
        {"RepeatedKey", file([&](auto& w) {
             sections(w, 0, 0, 0);
             // The count is right and both records are well formed, so the repeated key alone
             // makes the load fail; the first \"twice\" must not stay behind in the map.
             w.WriteInt32(2);
             healthEntry(w, "twice", 1);
             healthEntry(w, "twice", 2);
         }),
         false, "kept", "repeated key \"twice\""},
        {"OtherVersionSilent", Bytes{6, 0, 0, 0, 0, 0}, false, "kept", nullptr},
        {"EmptyFileSilent", Bytes{}, false, "kept", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::ClearCapture();
        // The fourth flag gives the object a health map. Its one record shows whether a failed
        // load left the old content alone or changed part of it.
        SaveFileData data(false, false, false, true);
        data.AddHealth("kept", HealthSaveData{});
        EXPECT_EQ(data.LoadFromStream(c.bytes, "Sa5_0_2_1.dat"), c.loads);
        ASSERT_TRUE(data.Healtses.has_value());
        // One record is expected in every case: \"kept\" where nothing was replaced, \"a\" where
        // the file's map took over.
        EXPECT_EQ(data.Healtses->Size(), 1u);
        EXPECT_NE(data.FindHealth(c.healthKey), nullptr);
        if (c.errorPart == nullptr) {
            EXPECT_TRUE(Engine::Log::Captured().empty());
        } else {
            ASSERT_EQ(Engine::Log::Captured().size(), 1u);
            // A result of 0 from rfind with start 0 means that the line begins with this text, so
            // the file name has to come before the reason.
            EXPECT_EQ(Engine::Log::Captured()[0].rfind("Save load failed: Sa5_0_2_1.dat: ", 0), 0u);
            EXPECT_NE(Engine::Log::Captured()[0].find(c.errorPart), std::string::npos)
                << Engine::Log::Captured()[0];
        }
    }
}

TEST_F(SaveFileDataTest, KeysThatAreNotUtf8AreKeptByteForByte) {
    SaveFileData data(false, false, false, true);
    // The length is given because the key contains a zero byte, at which a plain C string would
    // end. The six bytes are ff, fe, 00 and the letters z, n, s.
    const std::string key("\xff\xfe\x00zns", 6);
    data.AddHealth(key, HealthSaveData{});
    const std::vector<uint8_t> bytes = data.WriteSaveData();
    SaveFileData loaded = NoMaps();
    ASSERT_TRUE(loaded.LoadFromStream(bytes, "raw"));
    EXPECT_NE(loaded.FindHealth(key), nullptr);
    EXPECT_EQ(loaded.WriteSaveData(), bytes);
}

TEST_F(SaveFileDataTest, ReplacingARecordKeepsItsPlaceInTheFile) {
    SaveFileData data(true, false, false, false);
    MiningZoneSaveData first;
    first.CompletedMiningZonesIds = {1};
    data.AddMiningZone("a", first);
    data.AddMiningZone("b", first);
    first.CompletedMiningZonesIds = {1, 2};
    // The second record for \"a\" replaces the first one in place. Were it removed and added
    // again, the order would be b, a and the file's bytes would change with it.
    data.AddMiningZone("a", first);
    std::vector<std::string> order;
    for (const auto& [key, record] : *data.MiningZones)
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data.FindMiningZone("a")->CompletedMiningZonesIds, (std::vector<uint16_t>{1, 2}));
}

}  // namespace
}  // namespace MainProject
