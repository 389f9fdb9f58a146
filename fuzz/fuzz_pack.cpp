// Fuzzes the pack reader: the input is a pack file. Every entry it lists
// is selected and read to its end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <list>
#include <string>

#include "foundation/ResourceManager.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static const std::string path = fuzzSetUp("pack");
    fuzzWriteFile(path, data, size);
    ResourceManager rm;
    if (!rm.addResourcePack(path)) {
        return 0;
    }
    std::list<std::string> names;
    rm.getResourceList(names);
    char buf[4096];
    for (const std::string& name : names) {
        rm.getResourceSize(name);
        if (!rm.selectResource(name)) {
            continue;
        }
        ziStream* in = rm.getInputStream();
        std::string line;
        std::getline(*in, line);
        while (in->read(buf, sizeof(buf)) || in->gcount() > 0) {
        }
    }
    rm.dump();
    return 0;
}
