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

extern std::ofstream mcout;

static void keepGoing(int) {}

static std::string setUp()
{
    // Damaged streams end the program; here they end the stream instead.
    ziStreamBuffer::fatal = keepGoing;
    mcout.close();
    mcout.clear();
    mcout.open("/dev/null");
    char name[64];
    snprintf(name, sizeof(name), "/tmp/drav-fuzz-pack-%d.dat", static_cast<int>(getpid()));
    return name;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = setUp();
    {
        std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
