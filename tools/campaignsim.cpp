// Plays campaigns headless with the scripted pilots and prints, per
// battle, how many runs the ship survived and what the battles took from
// it. Run it from a scratch directory (the game's log is written there):
//
//   campaignsim [-d data-dir] [-s seeds] [-b battles] [-f first-seed]
//               [-m smuggle-from] [-p new|skilled|both]
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "sim/BattleTable.h"
#include "sim/CampaignSim.h"

static int usage()
{
    std::cerr << "usage: campaignsim [-d data-dir] [-s seeds] [-b battles] [-f first-seed] [-m "
                 "smuggle-from]"
                 " [-p new|skilled|both]\n";
    return 2;
}

int main(int argc, char** argv)
{
    std::string data = std::string(DRAV_DEFAULT_SOURCE_DIR) + "/game/data";
    int seeds = 20, first = 0;
    std::string pilots = "both";
    CampaignSim::Options options;
    options.battles = 24;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        std::string v = argv[++i];
        if (a == "-d") {
            data = v;
        } else if (a == "-s") {
            seeds = std::atoi(v.c_str());
        } else if (a == "-b") {
            options.battles = std::atoi(v.c_str());
        } else if (a == "-f") {
            first = std::atoi(v.c_str());
        } else if (a == "-m") {
            options.smuggleFrom = std::atoi(v.c_str());
        } else if (a == "-p" && (v == "new" || v == "skilled" || v == "both")) {
            pilots = v;
        } else {
            return usage();
        }
    }
    if (seeds < 1 || options.battles < 1) {
        return usage();
    }
    if (!CampaignSim::prepare(data)) {
        std::cerr << "campaignsim: no ship model in " << data << "\n";
        return 1;
    }

    std::vector<SimPilot::Kind> kinds;
    if (pilots != "skilled") {
        kinds.push_back(SimPilot::NewPlayer);
    }
    if (pilots != "new") {
        kinds.push_back(SimPilot::Skilled);
    }
    for (SimPilot::Kind kind : kinds) {
        BattleTable table;
        for (int s = first; s < first + seeds; s++) {
            table.add(CampaignSim::play(s, kind, options));
        }
        std::cout << "Pilot: " << SimPilot::name(kind) << ", " << seeds << " campaigns (seeds "
                  << first << ".." << first + seeds - 1 << "), Narcotics aboard from battle "
                  << options.smuggleFrom << "\n";
        table.print(std::cout);
        std::cout << "\n";
    }
    return 0;
}
