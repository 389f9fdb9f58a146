// Feeds a level's enemy elements and a flight path to the enemy factory,
// then flies the enemies it made for a while and clears the battlefield.
// The input is XML, then optionally a line "%%" and the text of the path
// file "fz.path", which the elements may name as "fz".
#include <tinyxml.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "action/ParticleGroupManager.h"
#include "enemies/EnemyFactory.h"
#include "enemies/LPathManager.h"
#include "foundation/Singleton.h"
#include "foundation/XMLHelper.h"
#include "render/DataOnly.h"
#include "shell/GameState.h"
#include "shell/ProcessState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static ParticleGroupManager* world = nullptr;
    if (!world) {
        fuzzSetUp("enemies");
        // No data: models and sprites are missing and draw nothing.
        DataOnly::enabled = true;
        world = Singleton<ParticleGroupManager>::instance();
        world->addGameGroups();
        // The groups and the registered types go before the leak check, in
        // the scratch folder (deleting a game object saves its settings).
        atexit([] {
            const FuzzInScratch inScratch;
            ProcessState::reset();
        });
    }
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find("\n%%\n");
    std::string xml = input.substr(0, split);
    std::string path = split == std::string::npos ? std::string() : input.substr(split + 4);
    fuzzWriteFile("fz.path", reinterpret_cast<const uint8_t*>(path.data()), path.size());

    // Level packs nested deeper than this never reach the parser.
    if (XMLHelper::nestingDepth(xml) > XMLHelper::MAX_DEPTH) {
        return 0;
    }
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    if (TiXmlElement* level = doc.FirstChildElement()) {
        for (TiXmlNode* node = level->FirstChild(); node; node = node->NextSibling()) {
            EnemyFactory::createEnemy(node);
        }
    }
    for (int step = 0; step < 120; step++) {
        GameState::startOfGameStep = step * 0.1f;
        world->update();
    }
    world->reset();
    Singleton<LPathManager>::destroy();
    return 0;
}
