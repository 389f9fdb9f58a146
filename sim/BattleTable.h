#pragma once

#include <iosfwd>
#include <vector>

#include "sim/BattleRecord.h"

// The records of many runs summed up by battle number.
class BattleTable
{
public:
    struct Row
    {
        int index = 0;
        char kind = ' ';  // the kind most runs had there
        int runs = 0;
        int survived = 0;
        int timedOut = 0;
        int bossMet = 0;
        int waves = 0;                         // waves played, summed
        int alien = 0, empire = 0, rebel = 0;  // wave totals, summed
        long shieldLost = 0, hullLost = 0;
        long kills = 0;
        double seconds = 0.0;
        double skill = 0.0;

        double survival() const { return runs ? static_cast<double>(survived) / runs : 0.0; }
    };

    void add(const std::vector<BattleRecord>& run);
    const std::vector<Row>& rows() const { return rows_; }
    // One line per battle: survival share, waves, shield and hull lost per
    // wave, kills, time.
    void print(std::ostream& out) const;

private:
    std::vector<Row> rows_;
    std::vector<int> kindCounts_;  // per row: launches, jumps, arrivals
};
