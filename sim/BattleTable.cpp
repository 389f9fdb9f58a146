/*
 * Sums battle records into one row per battle number and prints the averages per run. add keeps
 * three kind counters per row in a parallel vector and picks the row's kind again after each
 * record, as the most frequent one.
 */
#include "sim/BattleTable.h"

#include <cstdio>
#include <ostream>

void BattleTable::add(const std::vector<BattleRecord>& run)
{
    for (const BattleRecord& r : run) {
        // Index 1 maps to row 0. Rows that a run never reached keep zero runs, and print skips
        // them.
        size_t i = static_cast<size_t>(r.index - 1);
        if (rows_.size() <= i) {
            rows_.resize(i + 1);
            kindCounts_.resize(3 * (i + 1), 0);
        }
        Row& row = rows_[i];
        row.index = r.index;
        row.runs++;
        row.survived += r.survived;
        row.timedOut += r.timedOut;
        row.bossMet += r.bossMet;
        row.waves += r.wavesPlayed;
        row.alien += r.alienWaves;
        row.empire += r.empireWaves;
        row.rebel += r.rebelWaves;
        row.shieldLost += r.shieldLost;
        row.hullLost += r.hullLost;
        row.kills += r.kills;
        row.seconds += r.seconds;
        row.skill += r.skill;
        int* counts = &kindCounts_[3 * i];
        // Any kind other than Launch or Jump counts as an arrival.
        counts[r.kind == BattleRecord::Launch ? 0 : r.kind == BattleRecord::Jump ? 1 : 2]++;
        const char kinds[] = {BattleRecord::Launch, BattleRecord::Jump, BattleRecord::Arrival};
        int most = 0;
        // Ties keep the earlier kind: 2 launches and 2 jumps give 'L'.
        for (int k = 1; k < 3; k++) {
            most = counts[k] > counts[most] ? k : most;
        }
        row.kind = kinds[most];
    }
}

void BattleTable::print(std::ostream& out) const
{
    out << "battle kind skill  alien empire rebel  survived        shield/wave hull/wave  kills   "
           "time  boss"
           "  timeout\n";
    for (const Row& row : rows_) {
        if (row.runs == 0) {
            continue;
        }
        double n = row.runs;
        // Shield and hull loss are averaged per wave played, and a row with no waves divides by 1.
        double waves = row.waves > 0 ? row.waves : 1;
        char line[200];
        // The boss share is rounded to a whole percent, so 1 boss in 3 runs prints 33.
        std::snprintf(line, sizeof(line),
                      "%6d  %c   %4.1f  %5.1f %6.1f %5.1f  %4d/%-4d %5.1f%%  %11.1f %9.1f  %5.1f "
                      "%5.0fs %4d%% %5d\n",
                      row.index, row.kind, row.skill / n, row.alien / n, row.empire / n,
                      row.rebel / n, row.survived, row.runs, 100.0 * row.survival(),
                      row.shieldLost / waves, row.hullLost / waves, row.kills / n, row.seconds / n,
                      static_cast<int>(100.0 * row.bossMet / n + 0.5), row.timedOut);
        out << line;
    }
}
