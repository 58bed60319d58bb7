/*
 * Turns a flat list of recorded call strings into one JSON entry per level and compares it with
 * the expected report.
 */
#include <gtest/gtest.h>

#include "levelscript/script/StagesPlayedReport.h"

namespace MainProject {
namespace {

TEST(StagesPlayedReportTest, GroupsEachLevelsStagesInTheOrderTheyWerePlayed) {
    const std::vector<std::string> calls = {
        "trackLevelStageStarted Stray 1",  // before any level: dropped
        "trackLevelStarted Town1 1",
        "trackLevelStageStarted Intro 1",
        "trackLevelStageCompleted Intro 1 0",
        "showBanner",
        "trackLevelStageStarted WalkToTheCorner 2",
        "trackLevelCompleted Town1 1 0",
        "trackLevelStarted Chat1 2",
        "trackLevelStageStarted ",  // no name: dropped
    };
    // The trailing numbers are dropped, showBanner is ignored, and Chat1 stays in the report with
    // two empty lists although no named stage was played in it.
    const Engine::Json expected = Engine::Json::parse(R"([
        {"level": "Town1", "started": ["Intro", "WalkToTheCorner"], "completed": ["Intro"]},
        {"level": "Chat1", "started": [], "completed": []}])");
    EXPECT_EQ(StagesPlayedSection(calls), expected);
    // No calls give an empty array, not null.
    EXPECT_EQ(StagesPlayedSection({}), Engine::Json::array());
}

}  // namespace
}  // namespace MainProject
