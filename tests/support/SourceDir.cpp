#include "support/SourceDir.h"

#include <cstdlib>

// An unset or empty DRAV_SOURCE_DIR falls back to the path built in at compile time.
std::string sourceDir()
{
    const char* env = std::getenv("DRAV_SOURCE_DIR");
    if (env && *env) {
        return env;
    }
    return DRAV_DEFAULT_SOURCE_DIR;
}
