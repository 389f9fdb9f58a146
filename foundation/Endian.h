#pragma once

// True on a little-endian host, false on a big-endian one. Any other byte
// order is logged and ends the program with exit code -1, since the
// program's binary formats could not be read. The probe runs once.
bool isLittleEndian();
