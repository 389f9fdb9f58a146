/*
 * Finds the host byte order once, by copying four known bytes into an int and comparing the
 * result.
 */
#include "foundation/Endian.h"

#include <cstdlib>
#include <cstring>

#include "foundation/Trace.h"

// Probe value, 0 until the first call.
static int endianess_ = 0;

bool isLittleEndian()
{
    if (endianess_ == 0) {
        const char bytes[4] = {'1', '2', '3', '4'};
        memcpy(&endianess_, bytes, sizeof(endianess_));
    }
    // The two accepted values are byte reversals of each other, one for each order of storing an
    // int.
    if (endianess_ == 0x34333231) {
        return true;
    }
    if (endianess_ == 0x31323334) {
        return false;
    }
    Trace::Log(LOG_ERROR) << "Unsupported endianess (PDP?). You are weird!" << std::endl;
    exit(-1);
}
