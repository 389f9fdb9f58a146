#pragma once

#include <string>

// A device that takes anything and gives nothing, for a test that writes
// to one: a character device like /dev/null made at path when the test
// runs as root, and path returned, since a writer that went wrong would
// replace the system's own for every program on the machine; for anyone
// else, who may not replace it, /dev/null itself.
std::string nullDevice(const std::string& path);
