// Feeds arbitrary configuration text to the reader, then saves what was
// read and reads it back: every value without a double quote or a line
// break must come back whole. Bytes after the first NUL also go through
// the command-line reader, one argument per NUL-separated piece.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Config.h"
#include "foundation/ConfigHandler.h"
#include "foundation/Value.h"
#include "support/TempDir.h"

namespace {

class CountingHandler : public ConfigHandler
{
public:
    void handleLine(std::string line) override { bytes += line.size(); }
    void save(std::ofstream& out) override { out << "# handler" << std::endl; }
    size_t bytes = 0;
};

std::string scratchFile()
{
    static TempDir dir;  // removed with its files at exit
    return dir.file("config.txt");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string text = input.substr(0, nul);

    Config config;
    CountingHandler handler;
    config.handlers.push_back(&handler);
    std::istringstream in(text);
    config.readLines(in);

    if (nul != std::string::npos) {
        std::vector<std::string> args;
        std::string rest = input.substr(nul + 1);
        size_t start = 0;
        while (start <= rest.size()) {
            size_t end = rest.find('\0', start);
            if (end == std::string::npos) {
                end = rest.size();
            }
            args.push_back(rest.substr(start, end - start));
            start = end + 1;
        }
        std::vector<char*> argv = {const_cast<char*>("drav")};
        for (std::string& a : args) {
            argv.push_back(&a[0]);
        }
        argv.push_back(nullptr);
        config.updateFromCommandLine(static_cast<int>(argv.size() - 1), argv.data());
    }

    // Never let the input pick the file that is written.
    config.remove(CONFIGFILE);
    config.removeTrans(CONFIGFILE);
    const std::string file = scratchFile();
    config.defaultFile = file;
    config.saveToFile(true);

    Config again;
    std::ifstream back(file.c_str());
    again.readLines(back);
    for (auto& kv : config.persistent) {
        const std::string& key = kv.first;
        if (key == "skill" || key.empty() ||
            key.find_first_of(" \t\r\n=\"#") != std::string::npos) {
            continue;
        }
        const std::string& value = kv.second->text;
        if (value.find_first_of("\"\r\n") != std::string::npos) {
            continue;
        }
        std::string read = "<absent>";
        again.getString(key, read);
        if (read != value) {
            fprintf(stderr, "key [%s]: wrote [%s], read [%s]\n", key.c_str(), value.c_str(),
                    read.c_str());
            abort();
        }
    }
    remove(file.c_str());
    return 0;
}
