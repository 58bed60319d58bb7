/*
 * Checks the run report and the world hash inside it. WorldHash feeds active objects and the
 * registered contributors into a WorldHasher; Build puts that hash together with the frame count,
 * sections, section entries and error lines into one JSON object; Write stores it as a file.
 * Contributors, sections and entries are static state shared by the whole process, so the fixture
 * resets them before and after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/runner/RunReport.h"
#include "platform/storage/Files.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::RunReport;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::WorldHasher;

class RunReportTest : public TestWorld {
protected:
    // Launch hooks run by earlier tests in the same process leave their report entries behind.
    void SetUp() override {
        TestWorld::SetUp();
        RunReport::ResetForTests();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the callbacks registered by a test are gone
        // before its world is.
        RunReport::ResetForTests();
        TestWorld::TearDown();
    }
};

TEST_F(RunReportTest, HasherIsFnv1a64) {
    WorldHasher empty;
    // With no input the hash is still the 64-bit FNV offset basis.
    EXPECT_EQ(empty.Hex(), "cbf29ce484222325");
    WorldHasher letter;
    letter.AddBytes("a", 1);
    // One round of the hash: the basis is XORed with the byte 0x61, then multiplied by the prime
    // 0x100000001b3, modulo 2^64. Multiplying first would be FNV-1 and give another value.
    EXPECT_EQ(letter.Value(), 0xaf63dc4c8601ec8cull);
}

TEST_F(RunReportTest, WorldHashFollowsActiveObjectsOnly) {
    SceneObject& parent = Make("Keep");
    SceneObject& child = Make("Child", &parent);
    const uint64_t before = RunReport::WorldHash();

    // A millionth of a unit must already show, so positions may not be rounded coarsely before
    // they are hashed.
    child.GetTransform().SetLocalPosition(Vector3{0, 0, 1e-6f});
    const uint64_t moved = RunReport::WorldHash();
    EXPECT_NE(moved, before);

    // An inactive subtree is not part of the world the hash describes, however it changes.
    parent.SetActive(false);
    const uint64_t hidden = RunReport::WorldHash();
    child.GetTransform().SetLocalPosition(Vector3{5, 5, 5});
    child.SetName("Renamed");
    EXPECT_EQ(RunReport::WorldHash(), hidden);

    // Moving the parent moves the child's world position.
    parent.SetActive(true);
    // Taken anew, because the child was moved and renamed while hidden and the earlier values no
    // longer describe this world.
    const uint64_t shown = RunReport::WorldHash();
    parent.GetTransform().SetLocalPosition(Vector3{1, 0, 0});
    EXPECT_NE(RunReport::WorldHash(), shown);
}

TEST_F(RunReportTest, SectionsAndContributorsAreIncluded) {
    const uint64_t plain = RunReport::WorldHash();
    RunReport::AddHashContributor([](WorldHasher& hasher) { hasher.AddInt(42); });
    EXPECT_NE(RunReport::WorldHash(), plain);

    Engine::Json report = RunReport::Build(3);
    // Before anything registers a section, player is null and currencies is an empty object, so a
    // reader finds both keys in either case.
    EXPECT_TRUE(report["player"].is_null());
    EXPECT_EQ(report["currencies"], Engine::Json::object());
    EXPECT_EQ(report["frames"], 3);
    // The contributor is still registered, so both sides include its 42.
    EXPECT_EQ(report["worldHash"], WorldHasher::ToHex(RunReport::WorldHash()));

    RunReport::SetSection("currencies", [] { return Engine::Json{{"gold", 12}}; });
    // A section may not replace a built-in key: the report keeps its own frame count of 3 and adds
    // an error that names the section.
    RunReport::SetSection("frames", [] { return Engine::Json(99); });
    report = RunReport::Build(3);
    EXPECT_EQ(report["currencies"]["gold"], 12);
    EXPECT_EQ(report["frames"], 3);
    ASSERT_EQ(report["errors"].size(), 1u);
    EXPECT_NE(report["errors"][0].get<std::string>().find("'frames'"), std::string::npos);
}

// Parts of the game that share a section each add their key, whoever sets the section itself.
TEST_F(RunReportTest, SectionEntriesJoinTheirSection) {
    // The entries are registered before the sections they join, so the merge has to wait until
    // Build. "fresh" never gets a section and becomes an object holding just its entry. "list"
    // turns out to be an array, which cannot take a key, so it stays as it is and the entry is
    // reported as an error.
    RunReport::SetSectionEntry("hud", "debugMenu", [] { return Engine::Json{{"open", true}}; });
    RunReport::SetSectionEntry("fresh", "only", [] { return Engine::Json(1); });
    RunReport::SetSectionEntry("list", "lost", [] { return Engine::Json(2); });
    RunReport::SetSection("hud", [] { return Engine::Json{{"wanted", false}}; });
    RunReport::SetSection("list", [] { return Engine::Json::array({1}); });
    const Engine::Json report = RunReport::Build(1);
    EXPECT_EQ(report["hud"], (Engine::Json{{"wanted", false}, {"debugMenu", {{"open", true}}}}));
    EXPECT_EQ(report["fresh"], (Engine::Json{{"only", 1}}));
    EXPECT_EQ(report["list"], Engine::Json::array({1}));
    ASSERT_EQ(report["errors"].size(), 1u);
    EXPECT_NE(report["errors"][0].get<std::string>().find("'lost'"), std::string::npos);
}

TEST_F(RunReportTest, ReportIsWrittenWhenErrorLinesHoldBytesThatAreNotUtf8) {
    // A file name or a quoted file byte of 0xFF, and a section string holding a cut-off sequence.
    Engine::Log::Error("cannot read the input file in/\xff\xfe.json");
    // 0xC3 opens a two-byte UTF-8 sequence whose second byte never comes. JSON text has to be
    // valid UTF-8, so such bytes must be replaced before writing.
    RunReport::SetSection("units", [] { return Engine::Json{{"name", std::string("Bob\xc3")}}; });
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("townhold-report-" + std::to_string(::getpid()) + ".json");

    ASSERT_TRUE(RunReport::Write(file, 7));
    const std::optional<std::string> text = Engine::Files::ReadText(file);
    // Removed before the text is checked, so a failing assert leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(text.has_value());
    const Engine::Json report = Engine::Json::parse(*text);
    EXPECT_EQ(report["frames"], 7);
    // 0xFF and 0xFE cannot occur in UTF-8, and each becomes one replacement character.
    EXPECT_EQ(report["errors"].back(), "cannot read the input file in/\uFFFD\uFFFD.json");
    EXPECT_EQ(report["units"]["name"], "Bob\uFFFD");
}

}  // namespace
}  // namespace Testing
