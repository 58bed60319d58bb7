/*
 * Checks which JSON texts are accepted, how failures are told apart, and what callers do when a
 * document is nested too deeply. The first two tests pass strings straight to ParseJson and look
 * at its result. The last one gives the same deep document to four different readers, each of
 * which must log one line and carry on with its default.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/data/JsonParse.h"
#include "platform/input/InputScript.h"
#include "platform/sdk/TavrelKit.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SettingsStore.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using Engine::JSON_MAX_DEPTH;
using Engine::ParseJson;
using ::testing::HasSubstr;

// Builds balanced arrays around the inner text: Nested(2, "1") gives [[1]]. The inner number adds
// no level of its own.
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<size_t>(depth), '[') + inside +
           std::string(static_cast<size_t>(depth), ']');
}

// Used to open many objects without closing them, so the text is also incomplete.
std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// The limit itself is still allowed. tooDeep separates a depth refusal from the other errors,
// which share the "not valid JSON: " prefix.
TEST(JsonParse, ParsesDocumentsUpToTheDepthLimitAndRefusesDeeperOnes) {
    struct Case {
        const char* name;
        std::string text;
        bool comments;
        bool parsed;
        bool tooDeep;
        const char* error;
    };
    // The 300 objects and the million brackets are never closed, yet the expected error is the
    // depth one. Parsing must therefore stop at the limit and not run on to the missing end.
    const std::vector<Case> cases = {
        {"at the limit", Nested(JSON_MAX_DEPTH, "1"), false, true, false, ""},
        {"one past the limit", Nested(JSON_MAX_DEPTH + 1), false, false, true,
         "nested deeper than 256 levels"},
        {"objects count as levels", Repeated("{\"a\": ", 300), false, false, true, "nested deeper"},
        {"an open bracket run of a file", std::string(1'000'000, '['), false, false, true, "nested deeper"},
        {"cut off", R"({"a": [1, 2)", false, false, false, "not valid JSON: "},
        {"not UTF-8", "[\"\xff\"]", false, false, false, "not valid JSON: "},
        {"trailing text", "{} x", false, false, false, "not valid JSON: "},
        {"comments only when asked", "// note\n{\"a\": 1}", false, false, false, "not valid JSON: "},
        {"comments allowed", "// note\n{\"a\": /* one */ 1}", true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::ParsedJson result = ParseJson(c.text, Engine::JsonParseOptions{.comments = c.comments});
        EXPECT_EQ(static_cast<bool>(result), c.parsed);
        EXPECT_EQ(result.tooDeep, c.tooDeep);
        EXPECT_THAT(result.error, HasSubstr(c.error));
        // The substring check passes for any text when the expected error is empty, so this line
        // is what catches an error left on a parsed document.
        EXPECT_EQ(result.error.empty(), c.parsed);
    }
}

TEST(JsonParse, BuildsTheSameDocumentAsTheLibrary) {
    // 18446744073709551615 is the largest unsigned 64-bit value and does not fit a signed one. "b"
    // appears twice, first as an object and then as 7, and the later value must win.
    const std::string text =
        R"({"a": [1, -2, 3.5, 18446744073709551615, true, null, "ä\n"], "b": {"c": {}, "d": []}, "a2": 0, "b": 7})";
    const Engine::ParsedJson result = ParseJson(text);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(*result, Engine::Json::parse(text)) << "repeated keys keep the last, as the library does";
}

class OutsideDocuments : public TestWorld {
protected:
    ContentFolder content;
};

// Each reader of outside bytes refuses a document nested past the limit with one line and carries on with
// its default; deeper documents used to overflow the stack when copied, printed or read.
TEST_F(OutsideDocuments, EveryReaderRefusesADeepDocumentWithOneLine) {
    // 100,000 arrays inside one object, far past the limit of 256. The lambdas below capture this
    // string by reference, so it must outlive the loop that calls them.
    const std::string deep = "{\"a\": " + Nested(100'000) + "}";
    struct Case {
        const char* name;
        // Feeds the deep document to one reader and returns true when that reader fell back to its
        // default.
        std::function<bool()> readsDefault;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"settings file",
         [&] {
             Engine::Files::WriteText(Engine::PersistentData::Path() / "settings.json", deep);
             // The file is written behind the store's back, so it must be reloaded before the key
             // is looked up.
             Engine::SettingsStore::Reload();
             return !Engine::SettingsStore::HasKey("a");
         },
         "[SettingsStore] Could not read "},
        {"remote settings",
         [&] {
             Engine::Files::WriteText(Engine::PersistentData::Path() / "remote-settings.json", deep);
             return Engine::TavrelKit::gameConfig().default_angry == 0;
         },
         "remote-settings.json is nested deeper than 256 levels"},
        {"input file", [&] { return !Engine::InputScript::Parse(deep, "deep.json").has_value(); },
         "deep.json: the input file is nested deeper than 256 levels"},
        {"content file",
         [&] {
             content.Write("weapons/Deep", deep);
             return Engine::AssetDatabase::Load("weapons/Deep") == nullptr;
         },
         "[Data] weapons/Deep.json: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Log::ClearCapture();
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors()[0], HasSubstr(c.line));
        // Needed beside the check above because the expected text for the settings file gives only
        // the start of the line, not the reason.
        EXPECT_THAT(Errors()[0], HasSubstr("nested deeper than 256 levels"));
    }
}

}  // namespace
}  // namespace Testing
