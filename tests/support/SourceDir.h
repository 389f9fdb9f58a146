#pragma once

#include <string>

// The source tree: DRAV_SOURCE_DIR when ctest sets it, else the tree this
// test program was built from, so the binaries also run on their own.
std::string sourceDir();
