// Fuzzes the update document's parser and the cache reader: the input is
// parsed as a received document, then read back as the cache, raw or (when
// its first byte is odd) compressed first. Whatever the input, a cache
// never yields more than a document's worth of text, and a document's
// settings never reach keywords outside the allowed ones; the difficulty
// it may set is one of the four levels.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "enemies/Skill.h"
#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "foundation/zStream.h"
#include "fuzz/FuzzFile.h"
#include "online/OnlineUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInScratch inScratch;
    static const std::string path = fuzzSetUp("update");
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        OnlineUpdate update;
        update.data = input;
        update.process();
    }

    if (size > 0 && (data[0] & 1)) {
        std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
        zoStream z(out, zoStream::ZLibCompression);
        z.write(input.data() + 1, static_cast<std::streamsize>(size - 1));
    } else {
        fuzzWriteFile(path, data, size);
    }
    OnlineUpdate cached;
    cached.loadUpdateCache(path);
    if (cached.data.size() > OnlineUpdate::MAX_DOCUMENT) {
        abort();
    }

    Config* config = Singleton<Config>::instance();
    std::string value;
    for (const char* key : {"ConfigFile", "soundtrack", "masterURL", "developer"}) {
        if (config->getString(key, value)) {
            abort();
        }
    }
    if (config->getString("skill", value) &&
        value != Skill::skillName(Skill::convertStringToSkill(value))) {
        abort();
    }
    return 0;
}
