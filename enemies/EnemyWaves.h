#pragma once

#include <cstdint>
#include <string>

class Planet;

// The waves of one orbit battle: how many alien, rebel and Empire waves
// the planet sends, which comes next and which level of the pack it plays.
// Member of the StageManager.
class EnemyWaves
{
public:
    enum
    {
        SEQUENCE_LENGTH = 16,
        EMPIRE_LEVEL = 1,
        REBEL_LEVEL = 10,
        FINALE_LEVEL = 19
    };
    // The alien levels in the order battles with few alien waves play them.
    static const int32_t ALIEN_SEQUENCE[SEQUENCE_LENGTH];

    EnemyWaves();

    // The totals of a new battle at the game's current planet with the
    // player's standings. Without a planet (no campaign) there are none.
    void reset();
    // The same from the given planet and standings; null: no waves.
    void reset(const Planet* planet, int32_t rebelStatus, int32_t empireStatus);
    // The level of the next wave and its title, or -1 (text untouched).
    int32_t getNextWave(std::string& text);
    // Waves still to come; while any is, the game's docking time is cleared.
    void getCounts(int32_t& alien, int32_t& empire, int32_t& rebel);

    int32_t alienTotal;  // -1: no battle set up yet
    int32_t rebelTotal;
    int32_t empireTotal;
    int32_t alienDone;
    int32_t rebelDone;
    int32_t empireDone;
    int32_t alienSeqIndex;
    bool rebelsNext;  // a request survives into later battles until used
    bool empireNext;

    // For the whole run: battles since the last one at "XEN", and the
    // completed groups of four of them (where the alien sequence starts).
    static int32_t cnt1;
    static int32_t cnt2;
};
