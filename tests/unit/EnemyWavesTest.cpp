/*
 * Checks how EnemyWaves plans a battle from a planet's alien activity and rebel sentiment and from
 * the rebel and empire standings, and how getNextWave hands the waves out. reset(planet,
 * rebelStatus, empireStatus) sets the alien, rebel and empire totals and clears the done counters;
 * each getNextWave call then returns a level and fills a title, until it returns -1. The fixture
 * shares the Game singleton, clearing its planet and docking first, puts the random state back
 * through RandomState, and restores the static counters cnt1 and cnt2.
 */
#include "enemies/EnemyWaves.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "shell/Game.h"
#include "support/RandomState.h"
#include "support/TempDir.h"

namespace {

Planet planet(const char* name, int alienActivity, int rebelSentiment)
{
    Planet p;
    p.name = name;
    p.alienActivity = alienActivity;
    p.rebelSentiment = rebelSentiment;
    return p;
}

// Waves beside the game object (for the docking time that getCounts
// clears), with the run-wide battle counters put back afterwards. The game
// object is kept for the process: its shut-down would delete the particle
// groups that other tests share.
class EnemyWavesTest : public ::testing::Test
{
protected:
    EnemyWavesTest()
        : dir(true),
          game(*Singleton<Game>::instance()),
          cnt1(EnemyWaves::cnt1),
          cnt2(EnemyWaves::cnt2)
    {
        // Without a current planet, a waves object that sets itself up from the game finds no
        // campaign, as NoCampaignMeansNoWaves relies on.
        game.currentPlanet = nullptr;
        game.cancelDocking();
    }
    ~EnemyWavesTest() override
    {
        EnemyWaves::cnt1 = cnt1;
        EnemyWaves::cnt2 = cnt2;
    }

    // Every wave of the battle as (level, title).
    std::vector<std::pair<int, std::string>> playAll()
    {
        std::vector<std::pair<int, std::string>> out;
        std::string text;
        // The title is only read for waves that came; the -1 ends the list.
        for (int level; (level = waves.getNextWave(text)) != -1;) {
            out.emplace_back(level, text);
        }
        return out;
    }

    TempDir dir;
    RandomState random;
    Game& game;
    EnemyWaves waves;
    int cnt1, cnt2;
};

}  // namespace

TEST_F(EnemyWavesTest, TotalsFromPoliticsAndStandings)
{
    const struct
    {
        int activity, sentiment, rebelStatus, empireStatus;
        std::set<int> alien, rebel, empire;
        int draws;
    } cases[] = {
        {37, 50, 0, 0, {7, 8}, {0}, {0}, 1},
        {100, 50, 0, 0, {14, 15}, {0}, {0}, 1},
        {0, 80, 2, 1, {4, 5}, {3, 4, 5}, {-2}, 2},  // (30 / 12) * 2 = 4, varied by one
        {0, 61, 1, 1, {4, 5}, {0}, {0}, 1},
        {0, 20, 2, 1, {4, 5}, {-4}, {2}, 1},       // a negative total is none
        {0, 98, 2, 0, {4, 5}, {7, 8, 9}, {0}, 2},  // (48 / 12) * 2 = 8
        {0, 0, 0, 1, {4, 5}, {0}, {3, 4, 5}, 2},   // (50 / 12) * 1 = 4
    };
    // Alien total is activity / 10 + 4 plus the low bit of the first draw: 37 gives 3 + 4, so 7 or
    // 8. Rebel total is (sentiment - 50) / 12 times rebelStatus and empire total (50 - sentiment)
    // / 12 times empireStatus, in integer division: 61 gives 11 / 12 = 0. Each total above 3 costs
    // one extra draw, which draws counts.
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int battle = 0; battle < 12; battle++) {
            Planet p = planet("KORVO", c.activity, c.sentiment);
            uint32_t first, after;
            {
                // first is the value reset will use for the alien total, and after the value due
                // once reset has made exactly c.draws draws.
                RandomState peek;  // the draws to come, then put back
                first = Random::next();
                for (int i = 1; i < c.draws; i++) {
                    Random::next();
                }
                after = Random::next();
            }
            waves.reset(&p, c.rebelStatus, c.empireStatus);
            EXPECT_EQ(waves.alienDone + waves.rebelDone + waves.empireDone, 0);
            EXPECT_EQ(waves.alienTotal, c.activity / 10 + 4 + static_cast<int>(first & 1));
            EXPECT_TRUE(c.rebel.count(waves.rebelTotal))
                << c.sentiment << " gives " << waves.rebelTotal;
            EXPECT_TRUE(c.empire.count(waves.empireTotal))
                << c.sentiment << " gives " << waves.empireTotal;
            // Matching after proves reset made exactly c.draws draws, no more and no fewer.
            EXPECT_EQ(Random::next(), after) << c.draws << " draws";
            // Packing both totals into one number lets twelve battles show whether the extra draw
            // changes either of them.
            seen.insert(waves.rebelTotal * 100 + waves.empireTotal);
        }
        if (c.draws > 1) {
            EXPECT_GT(seen.size(), 1u) << "totals above 3 vary";
        }
    }
}

TEST_F(EnemyWavesTest, SpecialPlanetsAndTitles)
{
    Planet armada = planet("ARMADA", 100, 90);
    waves.reset(&armada, 2, 1);
    auto all = playAll();
    // ARMADA gives only empire waves, 35 of them and all at level 1, even with an alien activity
    // of 100.
    ASSERT_EQ(all.size(), 35u);
    EXPECT_EQ(all[0].second, "Empire fleet wave 1 of 35");
    EXPECT_EQ(all[1].second, "Empire fleet wave 2 of 35");
    EXPECT_EQ(all[34].second, "Empire fleet wave 35 of 35");
    for (const auto& w : all) {
        EXPECT_EQ(w.first, 1);
    }

    Planet cloaked = planet("CLOAKED", 0, 50);
    waves.reset(&cloaked, 2, 1);
    all = playAll();
    // CLOAKED gives 99 waves; all but the last stay within 0 to 17 and avoid 1 and 10, the levels
    // the empire and rebel waves use in these tests, and the last is level 19.
    ASSERT_EQ(all.size(), 99u);
    for (size_t i = 0; i + 1 < all.size(); i++) {
        EXPECT_TRUE(all[i].first >= 0 && all[i].first <= 17 && all[i].first != 1 &&
                    all[i].first != 10)
            << all[i].first;
    }
    EXPECT_EQ(all[98], std::make_pair(19, std::string("Alien wave 99 of 99")));

    Planet rebels = planet("KORVO", 0, 80);
    waves.reset(&rebels, 2, 0);
    // Zeroing alienTotal after reset leaves only rebel waves, so the first one shows the rebel
    // title and level 10.
    waves.alienTotal = 0;
    all = playAll();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], std::make_pair(10, "Rebel wave 1 of " + std::to_string(waves.rebelTotal)));

    std::string text = "untouched";
    // With every total used up, getNextWave returns -1 and leaves the title as it was.
    EXPECT_EQ(waves.getNextWave(text), -1);
    EXPECT_EQ(text, "untouched");
}

TEST_F(EnemyWavesTest, AlienSequenceAcrossBattles)
{
    // First alien level of each battle: XEN and the two after it start at
    // the sequence's first entry, the third after it one further on.
    Planet xen = planet("XEN", 0, 50), other = planet("TORRES", 0, 50);
    const int want[] = {2, 2, 2, 7, 7, 7, 7, 11};
    for (int battle = 0; battle < 8; battle++) {
        waves.reset(battle == 0 ? &xen : &other, 0, 0);
        auto all = playAll();
        ASSERT_GE(all.size(), 4u);
        EXPECT_EQ(all[0].first, want[battle]) << "battle " << battle;
        for (size_t i = 0; i < all.size(); i++) {
            // The same waves object plays all eight battles, so its place in ALIEN_SEQUENCE
            // carries across resets: battle 7 starts at (7 + 1) / 4 = 2, and wave i takes the
            // entry i further on.
            EXPECT_EQ(all[i].first, EnemyWaves::ALIEN_SEQUENCE[(battle + 1) / 4 + i]);
            EXPECT_EQ(all[i].second,
                      "Alien wave " + std::to_string(i + 1) + " of " + std::to_string(all.size()));
        }
    }

    // Past the last entry the sequence starts again at the first.
    waves.reset(&other, 0, 0);
    // Set after reset, index 15 gives 17 and the next two calls give entries 0 and 1.
    waves.alienSeqIndex = 15;
    std::string text;
    EXPECT_EQ(waves.getNextWave(text), 17);
    EXPECT_EQ(waves.getNextWave(text), 2);
    EXPECT_EQ(waves.getNextWave(text), 7);
}

TEST_F(EnemyWavesTest, RequestedRebelsComeNextOrWait)
{
    // At sentiment 50, (50 - 50) / 12 is 0, so this battle has no rebel wave to serve the request
    // with.
    Planet quiet = planet("TORRES", 50, 50);  // no rebel waves here
    waves.reset(&quiet, 2, 1);
    waves.rebelsNext = true;
    auto all = playAll();
    for (const auto& w : all) {
        EXPECT_NE(w.first, 10);
    }
    EXPECT_TRUE(waves.rebelsNext) << "pending into a later battle";

    Planet rebel = planet("KORVO", 50, 80);
    waves.reset(&rebel, 2, 1);
    std::string text;
    // Sentiment 80 with status 2 gives rebel waves, so the pending request puts one first and
    // clears the flag.
    EXPECT_EQ(waves.getNextWave(text), 10) << "even though aliens remain";
    EXPECT_FALSE(waves.rebelsNext);

    waves.empireNext = true;
    // Sentiment 10 gives (50 - 10) / 12 = 3 empire waves, so the request is served at once with
    // level 1.
    Planet empire = planet("KORVO", 50, 10);
    waves.reset(&empire, 2, 1);
    EXPECT_EQ(waves.getNextWave(text), 1);
    EXPECT_FALSE(waves.empireNext);
}

TEST_F(EnemyWavesTest, CountsAndTheDockingTime)
{
    int alien = 9, empire = 9, rebel = 9;
    game.startDocking(4.0f);
    // A waves object not yet reset has nothing left to come, and getCounts leaves the docking time
    // alone.
    waves.getCounts(alien, empire, rebel);  // before the first battle
    EXPECT_EQ(alien + empire + rebel, 0);
    EXPECT_EQ(game.stageClearedTime, 4.0f);

    Planet p = planet("TORRES", 0, 50);
    waves.reset(&p, 0, 0);
    std::string text;
    // Stops with one alien wave still to come; getCounts reports it and clears the docking time
    // set above.
    while (waves.alienDone + 1 < waves.alienTotal) {
        waves.getNextWave(text);
    }
    waves.getCounts(alien, empire, rebel);
    EXPECT_EQ(alien, 1);
    EXPECT_EQ(game.stageClearedTime, 0.0f) << "a wave still to come";

    // After the last wave the counts are zero again, and a new docking time survives getCounts.
    waves.getNextWave(text);  // the last wave
    game.startDocking(4.0f);
    waves.getCounts(alien, empire, rebel);
    EXPECT_EQ(alien + empire + rebel, 0);
    EXPECT_EQ(game.stageClearedTime, 4.0f);
}

TEST_F(EnemyWavesTest, NoCampaignMeansNoWaves)
{
    ASSERT_EQ(game.currentPlanet, nullptr);
    uint32_t next;
    {
        RandomState peek;
        // next is the value the generator gives now; seeing it again afterwards shows the setup
        // drew nothing.
        next = Random::next();
    }
    int cnt = EnemyWaves::cnt1;
    std::string text;
    EXPECT_EQ(waves.getNextWave(text), -1);  // sets itself up from the game
    EXPECT_EQ(waves.alienTotal, 0);
    // The static counter cnt1 stays as it was when there is no campaign.
    EXPECT_EQ(EnemyWaves::cnt1, cnt);
    EXPECT_EQ(Random::next(), next) << "no draws";
}
