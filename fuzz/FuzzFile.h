#pragma once

// Shared set-up of the fuzz targets that read their input from a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/zStream.h"

extern std::ofstream mcout;

static void fuzzKeepGoing(int) {}

// Damaged streams end the program; here they end the stream instead. The
// log goes nowhere. Returns a file name of this process's own.
static std::string fuzzSetUp(const char* tag)
{
    ziStreamBuffer::fatal = fuzzKeepGoing;
    mcout.close();
    mcout.clear();
    mcout.open("/dev/null");
    char name[96];
    snprintf(name, sizeof(name), "/tmp/drav-fuzz-%s-%d.bin", tag, static_cast<int>(getpid()));
    return name;
}

static void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
