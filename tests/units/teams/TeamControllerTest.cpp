/*
 * Checks how the team controller decides whether two teams are allies or enemies. It looks for a
 * row for the pair and falls back on the table's default, or on enemies when there is no usable
 * table. Relations can then change through a call for one pair or through a remote setting, and a
 * reset rebuilds them from the rows. Most tests fill a table in code, where teams with equal
 * contents differ only by address, and the last ones load tables from content files.
 */
#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "frame/Game.h"
#include "frame/ids/ITeam.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Json.h"
#include "platform/sdk/TavrelKit.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"
#include "units/teams/TeamConfig.h"
#include "units/teams/TeamController.h"
#include "units/teams/TeamRelationConfig.h"

namespace {

using MainProject::ITeam;
using MainProject::TeamConfig;
using MainProject::TeamController;
using MainProject::TeamRelation;
using MainProject::TeamRelationConfig;
using MainProject::TeamRelationData;

// The smallest possible team owner. It borrows its team, which must outlive it.
class Member : public ITeam {
public:
    explicit Member(const TeamConfig* team) : team(team) {}
    const TeamConfig* Team() const override { return team; }
    void SetTeam(const TeamConfig* value) override { team = value; }

private:
    const TeamConfig* team;
};

class TeamControllerTest : public Testing::TestWorld {
protected:
    // Refills the fixture's single table in place and returns it, so a test has one table at a
    // time. The player is set as the user's team, which decides whose rows the remote switch
    // turns.
    TeamRelationConfig& Table(bool defaultAllEnemy, std::vector<TeamRelationData> rows) {
        table.DefaultAllEnemy = defaultAllEnemy;
        table.Relations = std::move(rows);
        table.UserTeam = &player;
        return table;
    }

    // Only replaces the remote settings. The tests follow it with the SDK start or a reset, after
    // which the controller is seen to act on it.
    static void SetAngry(int value) {
        Engine::TavrelKitStandIn::SetRemoteSettings(Engine::Json{{"default_angry", value}}.dump());
    }

    TeamConfig player, police, citizens, bandits;
    TeamRelationConfig table;
};

TEST_F(TeamControllerTest, WithoutAnAssetOrRowsEveryOtherTeamIsAnEnemy) {
    TeamRelationConfig noRows;  // no row array at all: its default is not even read
    noRows.DefaultAllEnemy = false;
    // Both ways of having no rows must give the same answers. The second table asks for allies by
    // default, so the enemy answers show that its default is ignored.
    for (const TeamController& teams :
         {TeamController(static_cast<const TeamRelationConfig*>(nullptr)), TeamController(&noRows)}) {
        // A team is its own ally but also its own enemy in this setup, so one answer cannot be
        // taken as the opposite of the other.
        EXPECT_TRUE(teams.IsAllies(&police, &police));
        EXPECT_FALSE(teams.IsAllies(&police, &bandits));
        EXPECT_TRUE(teams.IsEnemies(&police, &bandits));
        EXPECT_TRUE(teams.IsEnemies(&police, &police));  // no same-team rule here
        EXPECT_FALSE(teams.IsAllies(&police, nullptr));
    }
}

// The rows name each pair in one order and the checks ask in the other, so a row has to answer for
// both directions.
TEST_F(TeamControllerTest, RowsAnswerBothWaysAndTheDefaultAnswersTheRest) {
    const TeamController teams(&Table(false, {{&player, &police, TeamRelation::Allies},
                                              {&bandits, &police, TeamRelation::Enemies},
                                              {&bandits, &police, TeamRelation::Allies}}));

    EXPECT_TRUE(teams.IsAllies(&police, &player));
    EXPECT_FALSE(teams.IsEnemies(&police, &player));
    EXPECT_TRUE(teams.IsAllies(&police, &bandits));    // the later row for the pair wins
    EXPECT_TRUE(teams.IsAllies(&citizens, &bandits));  // no row: allies by default
    EXPECT_FALSE(teams.IsEnemies(&citizens, &bandits));
    // A null team has no row, so it gets the table's default like any unlisted pair.
    EXPECT_TRUE(teams.IsAllies(nullptr, &bandits));
    EXPECT_FALSE(teams.IsEnemies(nullptr, &bandits));
}

TEST_F(TeamControllerTest, ThingsWithoutATeamOwnerAreNeverAlliesAlwaysEnemies) {
    // An empty list of rows is still a list, so here the default of allies counts, unlike for a
    // table that has no list.
    const TeamController teams(&Table(false, {}));
    const Member cop(&police);
    const Member robber(&bandits);

    EXPECT_TRUE(teams.IsAllies(&cop, &robber));
    // Unlike a null team, a missing owner does not get the default: it is no ally even though this
    // table makes unlisted pairs allies.
    EXPECT_FALSE(teams.IsAllies(&cop, static_cast<const ITeam*>(nullptr)));
    EXPECT_TRUE(teams.IsEnemies(static_cast<const ITeam*>(nullptr), &robber));
}

// The default is enemies, so the allied answer can only come from the second row. That proves the
// faulty first row did not end the reading.
TEST_F(TeamControllerTest, ARowWithoutATeamIsLoggedAndSkipped) {
    const TeamController teams(
        &Table(true, {{nullptr, &police, TeamRelation::Allies}, {&player, &police, TeamRelation::Allies}}));

    EXPECT_THAT(Errors(), ::testing::ElementsAre("Null team in Team Relations!"));
    EXPECT_TRUE(teams.IsAllies(&player, &police));
}

TEST_F(TeamControllerTest, APairWithoutARowIsNotAddedButTheChangeIsStillAnnounced) {
    TeamController teams(&Table(true, {{&player, &police, TeamRelation::Allies}}));
    int announced = 0;
    teams.OnTeamRelationsChanged.Subscribe(this, [&] { ++announced; });

    // Nothing is stored for a pair the table does not list, so these two stay enemies by default,
    // yet listeners are called.
    teams.SetTeamPairRelation(&citizens, &bandits, TeamRelation::Allies);
    EXPECT_FALSE(teams.IsAllies(&citizens, &bandits));
    // Names the pair in the opposite order to its row, and the check below asks in the row's
    // order, so both directions must change together.
    teams.SetTeamPairRelation(&police, &player, TeamRelation::Enemies);
    EXPECT_TRUE(teams.IsEnemies(&player, &police));
    EXPECT_EQ(announced, 2);

    // Goes back to the row as authored and drops the change made above.
    teams.ResetRelations();
    EXPECT_TRUE(teams.IsAllies(&player, &police));
}

TEST_F(TeamControllerTest, TheRemoteHostilitySwitchTurnsThePlayersRowsAtStartAndOnEveryReset) {
    SetAngry(1);
    TeamController teams(&Table(false, {{&player, &police, TeamRelation::Allies},
                                        {&citizens, &player, TeamRelation::Allies},
                                        {&police, &citizens, TeamRelation::Allies}}));
    EXPECT_TRUE(teams.IsAllies(&player, &police));  // not before the SDK has started
    int announced = 0;
    teams.OnTeamRelationsChanged.Subscribe(this, [&] { ++announced; });

    // The switch turns a row when the user's team is on either side of it. Player with police and
    // citizens with player become enemies, while police with citizens has no player in it and
    // stays.
    teams.OnTavrelKitInitialized();
    EXPECT_TRUE(teams.IsEnemies(&player, &police));
    EXPECT_TRUE(teams.IsEnemies(&player, &citizens));
    EXPECT_TRUE(teams.IsAllies(&police, &citizens));
    EXPECT_TRUE(teams.IsAllies(&player, &bandits));  // no row: the default stays
    EXPECT_EQ(announced, 4);                         // once per stored entry, two per row

    // The reset first restores the authored alliance and then applies the switch again, so neither
    // this call nor the row keeps the two allied.
    teams.SetTeamPairRelation(&player, &police, TeamRelation::Allies);
    teams.ResetRelations();
    EXPECT_TRUE(teams.IsEnemies(&police, &player));

    // With the switch off, the same reset leaves the authored alliance in place, so the hostility
    // was never written into the table.
    SetAngry(0);
    teams.ResetRelations();
    EXPECT_TRUE(teams.IsAllies(&police, &player));
}

// Without a controller a team is not even its own ally, although a controller would say so.
TEST_F(TeamControllerTest, ATeamAsksTheGameWideController) {
    EXPECT_FALSE(police.IsAllies(&police));  // before launch there is nobody to ask
    EXPECT_TRUE(police.IsEnemies(&police));
    Game::TeamController =
        std::make_unique<TeamController>(&Table(true, {{&player, &police, TeamRelation::Allies}}));

    EXPECT_TRUE(police.IsAllies(&player));
    EXPECT_FALSE(police.IsEnemies(&player));
    EXPECT_TRUE(police.IsEnemies(&bandits));
}

TEST_F(TeamControllerTest, TheAuthoredTableIsReadAsTheGlobalSettingsHandItOver) {
    Testing::ContentFolder content;
    content.Write("teams/Player", R"({"type": "TeamConfig"})");
    content.Write("teams/Police", R"({"type": "TeamConfig"})");
    content.Write("teams/Zombies", R"({"type": "TeamConfig"})");
    // The checks below fix the meaning of the numbers: 1 makes allies and 0 makes enemies. Player
    // and Zombies share no row and so show the default.
    content.Write("teams/Relations", R"({"type": "TeamRelationConfig", "DefaultAllEnemy": false,
        "UserTeam": "teams/Player",
        "Relations": [{"Team1": "teams/Player", "Team2": "teams/Police", "Relation": 1},
                      {"Team1": "teams/Zombies", "Team2": "teams/Police", "Relation": 0}]})");
    content.Write("teams/Empty", R"({"type": "TeamRelationConfig", "DefaultAllEnemy": false})");
    const auto* playerTeam = Engine::AssetDatabase::Load<TeamConfig>("teams/Player");
    const auto* policeTeam = Engine::AssetDatabase::Load<TeamConfig>("teams/Police");
    const auto* zombies = Engine::AssetDatabase::Load<TeamConfig>("teams/Zombies");
    // Held as a plain asset, so the controller itself has to find out whether it was given a
    // relation table.
    const Engine::Asset* relations = Engine::AssetDatabase::Load<TeamRelationConfig>("teams/Relations");
    const Engine::Asset* empty = Engine::AssetDatabase::Load<TeamRelationConfig>("teams/Empty");

    const TeamController teams(relations);
    EXPECT_TRUE(teams.IsAllies(policeTeam, playerTeam));
    EXPECT_TRUE(teams.IsEnemies(policeTeam, zombies));
    EXPECT_TRUE(teams.IsAllies(playerTeam, zombies));
    // A table without rows keeps the all-enemies default whatever it says.
    EXPECT_FALSE(TeamController(empty).IsAllies(playerTeam, zombies));
    // Something that is no relation table counts as none.
    EXPECT_FALSE(TeamController(static_cast<const Engine::Asset*>(playerTeam)).IsAllies(playerTeam, zombies));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TeamControllerTest, TheShippedTableHasTheDefaultTeamsAndNoBrokenRows) {
    // Switches from test content to the game's own files. The cache is cleared afterwards, so no
    // asset loaded under the earlier root can answer for a path.
    Engine::Content::SetRoot(TOWNHOLD_CONTENT_DIR);
    Engine::AssetDatabase::Clear();
    const auto* relations =
        Engine::AssetDatabase::Load<TeamRelationConfig>("units/teams/DefaultTeamRelations");
    ASSERT_NE(relations, nullptr);
    const auto* playerTeam = Engine::AssetDatabase::Load<TeamConfig>("units/teams/Player");
    const auto* policeTeam = Engine::AssetDatabase::Load<TeamConfig>("units/teams/Police");
    const auto* bandits = Engine::AssetDatabase::Load<TeamConfig>("units/teams/Bandits");

    const TeamController teams(relations);

    // Compares addresses, which works because the table's reference and the direct load lead to
    // the same object.
    EXPECT_EQ(relations->UserTeam, playerTeam);
    EXPECT_TRUE(teams.IsAllies(playerTeam, policeTeam));
    EXPECT_TRUE(teams.IsEnemies(bandits, policeTeam));
    EXPECT_TRUE(teams.IsEnemies(bandits, playerTeam));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
