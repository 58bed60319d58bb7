/*
 * Writes small shake configs as JSON into a content folder, loads them through the asset database,
 * and checks both what was logged and what the fields hold afterwards. Good and bad values run
 * through one table.
 */
#include <gmock/gmock.h>

#include "frame/shakes/OffsetShakeConfig.h"
#include "platform/data/AssetDatabase.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace Testing {
namespace {

using MainProject::OffsetShakeConfig;
using ::testing::HasSubstr;

class OffsetShakeConfigData : public TestWorld {
protected:
    ContentFolder content;
};

// A shake time that is not above zero is reported when the asset loads, not first when a hit shakes.
TEST_F(OffsetShakeConfigData, TimesThatAreNotAboveZeroAreReportedAtLoad) {
    struct Case {
        const char* name;
        const char* fields;
        // The expected error text after the path prefix; empty means the load must log nothing.
        const char* line;
        float offsetTime;
        // A rejected time is expected to read 0 after the load: -1 in the file gives a ReturnTime
        // of 0, while the other time keeps its value.
        float returnTime;
    };
    const Case cases[] = {
        {"Good", R"("OffsetTime": 0.05, "ReturnTime": 0.15)", "", 0.05f, 0.15f},
        {"ZeroOffset", R"("OffsetTime": 0, "ReturnTime": 0.15)",
         "OffsetTime: 0 is out of range, expected above 0", 0, 0.15f},
        {"NegativeReturn", R"("OffsetTime": 0.05, "ReturnTime": -1)",
         "ReturnTime: -1 is out of range, expected above 0", 0.05f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors are counted per case, so a message left from the previous row would break the
        // size check.
        Engine::Log::ClearCapture();
        const std::string path = std::string("shakes/") + c.name;
        content.Write(path, std::string(R"({"type": "OffsetShakeConfig", )") + c.fields + "}");
        const auto* shake = Engine::AssetDatabase::Load<OffsetShakeConfig>(path);
        ASSERT_NE(shake, nullptr);
        if (*c.line == 0) {
            EXPECT_TRUE(Errors().empty()) << Errors().front();
        } else {
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_THAT(Errors()[0], HasSubstr("[Data] " + path + ".json: " + c.line));
        }
        EXPECT_EQ(shake->OffsetTime, c.offsetTime);
        EXPECT_EQ(shake->ReturnTime, c.returnTime);
    }
}

}  // namespace
}  // namespace Testing
