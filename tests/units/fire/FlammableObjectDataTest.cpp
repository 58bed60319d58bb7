/*
 * Feeds authored fields through the data reader and checks that a value out of range is reported
 * in one error line while the field keeps its default. Each case makes a crate, compares the
 * captured errors and three getters with the table, and destroys the crate again before the next.
 */
#include <gmock/gmock.h>

#include "units/fire/FireTestWorld.h"

namespace FireTesting {
namespace {

using ::testing::HasSubstr;

class FlammableObjectData : public FireTestWorld {};

// Thresholds outside their range are found as the level loads, not when the fire first needs them.
TEST_F(FlammableObjectData, ThresholdsOutOfRangeAreReportedAtLoadAndKeepTheirDefaults) {
    struct Case {
        const char* fields;
        const char* line;
        float maxHeat;
        float heaterRange;
        float heaterPerSecond;
    };
    // The defaults are 100, 3 and 1. The last row shows that zero is a legal range and a legal
    // rate, whereas the maximum heat and the damage delay must be above zero.
    const Case cases[] = {
        {R"({"maxHeatLevel": 0})", "maxHeatLevel: 0 is out of range, expected above 0", 100, 3, 1},
        {R"({"heaterRange": -1})", "heaterRange: -1 is out of range, expected at least 0", 100, 3, 1},
        {R"({"heaterPerSecond": -0.5})", "heaterPerSecond: -0.5 is out of range", 100, 3, 1},
        {R"({"damageDelay": 0})", "damageDelay: 0 is out of range, expected above 0", 100, 3, 1},
        {R"({"maxHeatLevel": 80, "heaterRange": 0, "heaterPerSecond": 0})", "", 80, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Errors are captured across cases, so without clearing them the count of exactly one
        // would include earlier rows.
        Engine::Log::ClearCapture();
        FlammableObject& crate = MakeFlammable("Crate", {}, c.fields);
        // An empty line marks a row whose fields are all valid and must load without an error.
        if (*c.line == 0) {
            EXPECT_TRUE(Errors().empty()) << Errors().front();
        } else {
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_THAT(Errors()[0], HasSubstr(std::string("[Data] test: ") + c.line));
        }
        EXPECT_EQ(crate.MaxHeatLevel(), c.maxHeat);
        EXPECT_EQ(crate.HeaterRange(), c.heaterRange);
        EXPECT_EQ(crate.HeaterPerSecond(), c.heaterPerSecond);
        Engine::SceneObject::Destroy(crate.GetObject());
        Step();
    }
}

}  // namespace
}  // namespace FireTesting
