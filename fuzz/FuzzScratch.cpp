// The scratch folder of a fuzz program, linked into every target. The log
// "dravlog.txt" is opened in the working directory while the program
// loads (foundation/Trace.cpp), before main: the program therefore enters
// a fresh folder under $TMPDIR (or /tmp) before any static object is
// built, and goes back to the folder it was started in once they all are.
// The log then goes nowhere, and the folder, with what is in it, is removed
// at exit.
#include "fuzz/FuzzScratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

extern std::ofstream mcout;

namespace {

char scratch[4096];
int home = -1;

[[noreturn]] void cannotEnter(const char* what)
{
    const char head[] = "fuzz: cannot ";
    const char tail[] = " the scratch folder\n";
    if (write(2, head, sizeof(head) - 1) < 0 || write(2, what, strlen(what)) < 0 ||
        write(2, tail, sizeof(tail) - 1) < 0) {
        // Nothing more to say.
    }
    _exit(1);
}

// Run from .preinit_array, before the C++ library is set up: plain C calls
// only, the environment from its argument.
void enterScratch(int, char**, char** envp)
{
    const char* base = "/tmp";
    for (char** e = envp; e != nullptr && *e != nullptr; e++) {
        if (strncmp(*e, "TMPDIR=", 7) == 0 && (*e)[7] != '\0') {
            base = *e + 7;
        }
    }
    const char name[] = "/drav-fuzz-XXXXXX";
    if (strlen(base) + sizeof(name) > sizeof(scratch)) {
        cannotEnter("name");
    }
    strcpy(scratch, base);
    strcat(scratch, name);
    if (mkdtemp(scratch) == nullptr) {
        cannotEnter("make");
    }
    home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home < 0 || chdir(scratch) != 0) {
        cannotEnter("enter");
    }
}

typedef void (*AtLoad)(int, char**, char**);
__attribute__((section(".preinit_array"), used)) AtLoad enterAtLoad = enterScratch;

void removeScratch()
{
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

// After the log (init_priority 101) and before main.
__attribute__((constructor(102))) void leaveScratch()
{
    if (fchdir(home) != 0) {
        abort();
    }
    mcout.close();
    mcout.clear();
    mcout.open("/dev/null");
    atexit(removeScratch);
}

}  // namespace

const char* fuzzScratchFolder()
{
    return scratch;
}
