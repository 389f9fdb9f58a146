#pragma once

// Shared set-up of the fuzz targets that read their input from a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/zStream.h"
#include "support/TempDir.h"

extern std::ofstream mcout;

static void fuzzKeepGoing(int) {}

// The process's scratch folder, made on first use and entered; removed
// with what is in it when the fuzzer exits.
static TempDir& fuzzScratch()
{
    static TempDir dir(true);
    return dir;
}

// Damaged streams end the program; here they end the stream instead. The
// log goes nowhere. Enters the scratch folder and returns a file name in it.
static std::string fuzzSetUp(const char* tag)
{
    ziStreamBuffer::fatal = fuzzKeepGoing;
    mcout.close();
    mcout.clear();
    mcout.open("/dev/null");
    return fuzzScratch().file(std::string(tag) + ".bin");
}

static void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
