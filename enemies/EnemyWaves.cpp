/*
 * Plans the waves of one battle from the planet's numbers and the player's standings, then hands
 * them out one at a time. reset sets the three totals and clears the done counts; getNextWave,
 * which sets up a battle when none exists yet, serves a requested rebel or Empire wave first and
 * otherwise picks at random among the kinds with waves left. Alien waves take their level from a
 * fixed sequence whose start moves on every four battles, or at random in long battles.
 */
#include "enemies/EnemyWaves.h"

#include <cstdio>

#include "foundation/Random.h"
#include "foundation/Singleton.h"
#include "galaxy/Planet.h"
#include "shell/Game.h"

const int32_t EnemyWaves::ALIEN_SEQUENCE[SEQUENCE_LENGTH] = {2, 7, 11, 6,  9, 13, 0,  16,
                                                             5, 4, 15, 12, 3, 8,  14, 17};

int32_t EnemyWaves::cnt1 = 0;
int32_t EnemyWaves::cnt2 = 0;

// Battles with more alien waves than this draw their levels at random.
static const int32_t SEQUENCED_WAVES = 12;
static const int32_t RANDOM_LEVELS = 18;
static const int32_t FINALE_WAVE = 99;

enum WaveKind
{
    Alien = 0,
    Rebel = 1,
    Empire = 2
};

EnemyWaves::EnemyWaves()
    : alienTotal(-1),
      rebelTotal(0),
      empireTotal(0),
      alienDone(0),
      rebelDone(0),
      empireDone(0),
      alienSeqIndex(0),
      rebelsNext(false),
      empireNext(false)
{
}

void EnemyWaves::reset()
{
    Game* game = Singleton<Game>::instance();
    reset(game->currentPlanet, game->rebelStatus, game->empireStatus);
}

// A total above 3 varies by one either way.
static int32_t vary(int32_t total)
{
    if (total > 3) {
        // Subtracts 0, 1 or 2 and adds 1: a total of 5 becomes 4, 5 or 6.
        total = total - Random::mod(3) + 1;
    }
    return total;
}

void EnemyWaves::reset(const Planet* planet, int32_t rebelStatus, int32_t empireStatus)
{
    alienDone = rebelDone = empireDone = 0;
    if (planet == nullptr) {
        alienTotal = rebelTotal = empireTotal = 0;
        return;
    }
    // An alienActivity of 35 gives 3 + 4, plus 0 or 1: 7 or 8 alien waves.
    alienTotal = planet->alienActivity / 10 + 4 + static_cast<int32_t>(Random::next() & 1);
    // Integer division: a sentiment of 74 gives 2 times rebelStatus, 60 gives 0; any total of 0 or
    // less yields no waves of that kind, since the done count starts at 0.
    rebelTotal = ((planet->rebelSentiment - 50) / 12) * rebelStatus;
    empireTotal = ((50 - planet->rebelSentiment) / 12) * empireStatus;
    rebelTotal = vary(rebelTotal);
    empireTotal = vary(empireTotal);

    if (planet->name == "ARMADA") {
        alienTotal = rebelTotal = 0;
        empireTotal = 35;
    } else if (planet->name == "CLOAKED") {
        alienTotal = FINALE_WAVE;
        rebelTotal = empireTotal = 0;
    } else if (planet->name == "XEN") {
        cnt1 = cnt2 = 0;
    }
    cnt1++;
    if (cnt1 % 4 == 0) {
        cnt2++;
    }
    // After XEN cnt1 restarts at 1; the fourth battle makes cnt2 1, so the sequence then starts at
    // its second entry.
    alienSeqIndex = cnt2;
}

static std::string title(const char* format, int32_t done, int32_t total)
{
    char text[64];
    snprintf(text, sizeof(text), format, static_cast<int>(done), static_cast<int>(total));
    return text;
}

int32_t EnemyWaves::getNextWave(std::string& text)
{
    if (alienTotal == -1) {
        reset();
    }
    bool alienLeft = alienDone < alienTotal;
    bool rebelLeft = rebelDone < rebelTotal;
    bool empireLeft = empireDone < empireTotal;
    if (!alienLeft && !rebelLeft && !empireLeft) {
        return -1;
    }

    int kind;
    if (rebelsNext && rebelLeft) {
        kind = Rebel;
        rebelsNext = false;
    } else if (empireNext && empireLeft) {
        kind = Empire;
        empireNext = false;
    } else {
        do {
            kind = Random::mod(3);
        } while (!(kind == Alien ? alienLeft : kind == Rebel ? rebelLeft : empireLeft));
    }

    if (kind == Rebel) {
        rebelDone++;
        text = title("Rebel wave %d of %d", rebelDone, rebelTotal);
        return REBEL_LEVEL;
    }
    if (kind == Empire) {
        empireDone++;
        text = title("Empire fleet wave %d of %d", empireDone, empireTotal);
        return EMPIRE_LEVEL;
    }

    alienDone++;
    text = title("Alien wave %d of %d", alienDone, alienTotal);
    int32_t level;
    if (alienTotal <= SEQUENCED_WAVES) {
        int32_t i = alienSeqIndex;
        // An index past the sequence's end starts over at its first entry.
        if (i < 0 || i >= SEQUENCE_LENGTH) {
            i = 0;
        }
        level = ALIEN_SEQUENCE[i];
        alienSeqIndex = i + 1;
    } else {
        do {
            level = Random::mod(RANDOM_LEVELS);
        } while (level == EMPIRE_LEVEL || level == REBEL_LEVEL);
    }
    // Only a battle with at least 99 alien waves, as at CLOAKED, reaches this: its 99th alien wave
    // is the finale.
    if (alienDone == FINALE_WAVE) {
        level = FINALE_LEVEL;
    }
    return level;
}

void EnemyWaves::getCounts(int32_t& alien, int32_t& empire, int32_t& rebel)
{
    if (alienTotal == -1) {
        alien = empire = rebel = 0;
        return;
    }
    alien = alienTotal - alienDone;
    empire = empireTotal - empireDone;
    rebel = rebelTotal - rebelDone;
    // Docking is cancelled on every call while any wave remains.
    if (alien > 0 || empire > 0 || rebel > 0) {
        Singleton<Game>::instance()->cancelDocking();
    }
}
