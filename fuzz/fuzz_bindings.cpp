// Feeds arbitrary lines to the input object as "bind" lines of the
// configuration, saves the binding section and reads it back into a fresh
// input object: the bindings must come back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "app/ActionCallbacks.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "shell/platform/Callback.h"
#include "shell/platform/Input.h"
#include "support/TempDir.h"

namespace {

typedef std::map<std::pair<int, int>, std::string> BindingSet;

BindingSet bindingsOf(Input* input)
{
    BindingSet set;
    for (auto& entry : input->bindings) {
        int code = entry.first.type == TriggerMotion ? 0 : entry.first.data1;
        set[{entry.first.type, code}] = entry.second->name;
    }
    return set;
}

Input* freshInput()
{
    Singleton<Input>::destroy();
    Input* input = Singleton<Input>::instance();
    useGameActions();
    input->preinit();
    return input;
}

std::string scratchFile()
{
    static TempDir dir;  // removed with its files at exit
    return dir.file("bindings.txt");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input* input = freshInput();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        input->handleLine(line);
        input->getKeyForAction("PrimaryFire");
    }
    if (size > 0 && data[0] == 'u') {
        input->unbindKeys("PrimaryFire");
    }
    if (size > 0 && data[0] == 'd') {
        input->defaultKeys();
    }
    const BindingSet before = bindingsOf(input);

    const std::string file = scratchFile();
    {
        std::ofstream out(file.c_str());
        input->save(out);
    }
    input = freshInput();
    std::ifstream back(file.c_str());
    for (std::string line; std::getline(back, line);) {
        input->handleLine(line);
    }
    if (bindingsOf(input) != before) {
        fprintf(stderr, "bindings differ after save and read-back\n");
        abort();
    }
    ProcessState::reset();
    remove(file.c_str());
    return 0;
}
