/*
 * Tests how the Skill singleton takes its level from the skill keyword when it is first created,
 * writes the level's name back and sets fireChance, maxEnemyBullets and maxAttackers for that
 * level. A level value outside the named ones logs "*ERROR*" and stops enemy fire until the
 * argument-free updateSkill brings back NORMAL. incrementSkill stops at INSANE, and a recreated
 * singleton keeps the current limits. ScoreKeeper is checked to answer the requested amount from
 * each add and to clamp its total at the int32 limits.
 */
#include "enemies/Skill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "action/Hero.h"
#include "action/Weapon.h"
#include "enemies/ScoreKeeper.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"
#include "support/CampaignTest.h"
#include "support/LogCapture.h"

namespace {

// A fresh configuration and no level applied yet; the ship's weapons are
// assigned from the game's hold.
class SkillTest : public CampaignTest
{
protected:
    Config* config() { return Singleton<Config>::instance(); }
    std::string keyword()
    {
        // Stays "(absent)" when getString finds no skill keyword to copy in.
        std::string text = "(absent)";
        config()->getString("skill", text);
        return text;
    }
};

struct Limits
{
    int fireChance, maxEnemyBullets, maxAttackers;
};

void expectLimits(const Skill& skill, Limits want)
{
    EXPECT_EQ(skill.fireChance, want.fireChance);
    EXPECT_EQ(skill.maxEnemyBullets, want.maxEnemyBullets);
    EXPECT_EQ(skill.maxAttackers, want.maxAttackers);
}

}  // namespace

TEST_F(SkillTest, KeywordPicksTheLevelAtFirstUse)
{
    struct Case
    {
        const char* keyword;  // null: absent
        int level;
        const char* name;
        Limits limits;
    } cases[] = {
        {nullptr, Skill::NORMAL, "NORMAL", {10, 7, 3}},
        {"ROOKIE", Skill::ROOKIE, "ROOKIE", {7, 3, 1}},
        {"NORMAL", Skill::NORMAL, "NORMAL", {10, 7, 3}},
        {"EXPERT", Skill::EXPERT, "EXPERT", {15, 12, 7}},
        {"INSANE", Skill::INSANE, "INSANE", {25, 30, 50}},
        {"rookie", Skill::NORMAL, "NORMAL", {10, 7, 3}},
        {"HARD", Skill::NORMAL, "NORMAL", {10, 7, 3}},
    };
    // Matching is exact, so "rookie" and "HARD" both fall back to NORMAL, and the keyword is
    // rewritten to the chosen name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword ? c.keyword : "(absent)");
        // Reset before each case so the instance call below builds a new Skill that reads the
        // keyword just set, which is why exactly one log line is expected.
        ProcessState::reset();
        if (c.keyword) {
            config()->updateKeyword("skill", c.keyword);
        }
        LogCapture log;
        Skill* skill = Singleton<Skill>::instance();
        EXPECT_EQ(GameState::skill, c.level);
        EXPECT_EQ(keyword(), c.name);
        EXPECT_EQ(occurrences(log.text(), std::string("Setting skill to ") + c.name), 1);
        expectLimits(*skill, c.limits);
    }
}

TEST_F(SkillTest, DamagedLevelStopsFireUntilTheNextBattle)
{
    Skill* skill = Singleton<Skill>::instance();  // NORMAL
    LogCapture log;
    // 7 matches no named level, so the keyword is rewritten as "*ERROR*".
    skill->updateSkill(static_cast<Skill::SkillEnum>(7));  // from a saved game
    EXPECT_TRUE(log.contains("Setting skill to *ERROR*"));
    EXPECT_EQ(keyword(), "*ERROR*");
    expectLimits(*skill, {0, 0, 3});  // maxAttackers stays

    skill->updateSkill();  // the next battle
    EXPECT_EQ(GameState::skill, Skill::NORMAL);
    expectLimits(*skill, {10, 7, 3});
}

TEST_F(SkillTest, IncrementStopsAtInsaneAndSameLevelLogsNothing)
{
    config()->updateKeyword("skill", "EXPERT");
    Skill* skill = Singleton<Skill>::instance();
    Hero* ship = Singleton<Hero>::instance();
    // Stocks the hold that the weapon mounting below reads from.
    game().cargo.create(nullptr);
    skill->incrementSkill();
    EXPECT_EQ(GameState::skill, Skill::INSANE);
    EXPECT_EQ(keyword(), "INSANE");
    expectLimits(*skill, {25, 30, 50});

    // The same level still mounts the weapons the hold allows.
    EXPECT_EQ(ship->weapon[1]->name, WeaponDOG);
    // With a wave emitter in the hold, incrementSkill at INSANE still mounts nothing, while an
    // explicit updateSkill(INSANE) remounts weapon slot 1.
    game().cargo.findItem("Wave emitter").quantity = 1;
    LogCapture log;
    skill->incrementSkill();
    EXPECT_EQ(ship->weapon[1]->name, WeaponDOG);  // nothing at all
    skill->updateSkill(Skill::INSANE);
    EXPECT_EQ(ship->weapon[1]->name, WeaponFLANKBURST);
    skill->updateSkill();  // the keyword says INSANE too
    EXPECT_EQ(GameState::skill, Skill::INSANE);
    EXPECT_FALSE(log.contains("Setting skill"));
}

TEST_F(SkillTest, MadeAgainItKeepsTheLimitsOfTheCurrentLevel)
{
    config()->updateKeyword("skill", "EXPERT");
    // Creating and then destroying the instance checks that the next instance starts with the
    // limits of the level already chosen.
    Singleton<Skill>::instance();
    Singleton<Skill>::destroy();  // the display deletes it at shut-down
    expectLimits(*Singleton<Skill>::instance(), {15, 12, 7});
}

TEST(ScoreKeeperTest, AddAnswersThePointsAdded)
{
    ScoreKeeper score;
    EXPECT_EQ(score.getCurrentScore(), 0);
    score.setScore(1234);
    // Each add answers the amount passed in, and the total runs 1234 + 5000 - 34 = 6200.
    EXPECT_EQ(score.addToCurrentScore(5000), 5000);
    EXPECT_EQ(score.addToCurrentScore(-34), -34);
    EXPECT_EQ(score.getCurrentScore(), 6200);
    score.resetCurrentScore();
    EXPECT_EQ(score.getCurrentScore(), 0);

    // The score stops at the ends of its range instead of wrapping.
    score.setScore(INT32_MAX - 10);
    // Near the top only 10 fits, yet 5000 is still answered and the total stops at INT32_MAX; the
    // same holds at INT32_MIN below.
    EXPECT_EQ(score.addToCurrentScore(5000), 5000);
    EXPECT_EQ(score.getCurrentScore(), INT32_MAX);
    score.setScore(INT32_MIN + 10);
    EXPECT_EQ(score.addToCurrentScore(-34), -34);
    EXPECT_EQ(score.getCurrentScore(), INT32_MIN);
}
