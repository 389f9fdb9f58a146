// Reading a multi-megabyte compressed entry through ziStream, by lines and
// in blocks, beside zlib's own inflate of the same bytes from memory.
// The "inflates/MB" counter counts the calls that reach zlib's inflate.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/zStream.h"
#include "support/TempDir.h"

// Inflate calls made by the process. Each benchmark records the total before its loop and reports
// the difference.
static long inflateCalls = 0;

// Counts every inflate call of the process and forwards it to zlib.
extern "C" int inflate(z_streamp strm, int flush)
{
    using Fn = int (*)(z_streamp, int);
    // Looked up once, on the first call. RTLD_NEXT skips this definition and yields the next
    // inflate in the search order, zlib's own.
    static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "inflate"));
    inflateCalls++;
    return real(strm, flush);
}

// One generated entry on disk, kept with its raw file bytes so the zlib benchmark decodes the same
// data from memory.
struct Entry
{
    std::string path;
    std::string compressed;  // the file's bytes, signature included
    size_t size = 0;         // decoded bytes
};

// About 8 MB of text lines like the game's data files.
static const Entry& entry()
{
    static Entry e;
    // A set path marks an entry that is already built; later calls reuse it.
    if (!e.path.empty()) {
        return e;
    }
    std::string text;
    unsigned x = 1;
    char line[128];
    // Lines are appended until the text reaches 8u << 20 = 8,388,608 bytes; the last line goes
    // slightly past that.
    while (text.size() < (8u << 20)) {
        // A fixed linear congruential step from x = 1, so every run makes the same text and the
        // same compressed file.
        x = x * 1103515245u + 12345u;
        snprintf(line, sizeof(line), "vertex %u.%03u %d.%02u -%u.%u # segment %u\n", x % 1000,
                 (x >> 8) % 1000, static_cast<int>(x >> 20) % 100, (x >> 4) % 100, (x >> 12) % 50,
                 (x >> 2) % 10, static_cast<unsigned>(text.size() / 4096));
        text += line;
    }
    e.size = text.size();
    // Static, so the folder and its file outlive this call and stay for every benchmark.
    static TempDir dir;
    e.path = dir.file("entry.z");
    {
        std::ofstream out(e.path.c_str(), std::ios::binary | std::ios::trunc);
        // Written through zoStream, so the file has the layout ziStream reads back.
        zoStream z(out, zoStream::ZLibCompression);
        z.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::ifstream in(e.path.c_str(), std::ios::binary);
    e.compressed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return e;
}

static void report(benchmark::State& state, long calls)
{
    const Entry& e = entry();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(e.size));
    // Calls per iteration per MiB decoded. For example, 512 calls over 2 iterations of an 8 MiB
    // entry give 512 / 2 / 8 = 32.
    state.counters["inflates/MB"] = static_cast<double>(calls) /
                                    static_cast<double>(state.iterations()) /
                                    (static_cast<double>(e.size) / (1 << 20));
}

static void BM_ZlibInflate(benchmark::State& state)
{
    const Entry& e = entry();
    std::string out(static_cast<size_t>(state.range(0)), '\0');
    long start = inflateCalls;
    for (auto _ : state) {
        z_stream zs = {};
        inflateInit(&zs);
        // Starts past the four signature bytes, so inflate sees only the compressed stream.
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.compressed.data())) + 4;
        zs.avail_in = static_cast<uInt>(e.compressed.size() - 4);
        size_t total = 0;
        int result = Z_OK;
        // Each call fills at most one buffer of range(0) bytes. The loop ends at Z_STREAM_END or
        // any error, and total adds what each call produced.
        while (result == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
            zs.avail_out = static_cast<uInt>(out.size());
            // This call goes through the counting inflate above as well.
            result = inflate(&zs, Z_NO_FLUSH);
            total += out.size() - zs.avail_out;
        }
        inflateEnd(&zs);
        benchmark::DoNotOptimize(total);
    }
    report(state, inflateCalls - start);
}
BENCHMARK(BM_ZlibInflate)->Arg(4096)->Arg(65536);

static void BM_ziStreamBlocks(benchmark::State& state)
{
    const Entry& e = entry();
    std::string out(static_cast<size_t>(state.range(0)), '\0');
    long start = inflateCalls;
    for (auto _ : state) {
        std::ifstream in(e.path.c_str(), std::ios::binary);
        ziStream z(in);
        size_t total = 0;
        // The last partial block leaves the stream failed but with gcount above zero, so the test
        // still counts it. The next read returns nothing with gcount zero and ends the loop.
        while (z.read(&out[0], static_cast<std::streamsize>(out.size())) || z.gcount() > 0) {
            total += static_cast<size_t>(z.gcount());
        }
        if (total != e.size) {
            state.SkipWithError("short read");
        }
        benchmark::DoNotOptimize(total);
    }
    report(state, inflateCalls - start);
}
BENCHMARK(BM_ziStreamBlocks)->Arg(4096)->Arg(65536);

static void BM_ziStreamLines(benchmark::State& state)
{
    const Entry& e = entry();
    long start = inflateCalls;
    for (auto _ : state) {
        std::ifstream in(e.path.c_str(), std::ios::binary);
        ziStream z(in);
        std::string line;
        size_t total = 0;
        while (std::getline(z, line)) {
            // The +1 restores the newline getline strips. Every generated line ends in one, so
            // total matches size only when all lines came back.
            total += line.size() + 1;
        }
        if (total != e.size) {
            state.SkipWithError("short read");
        }
        benchmark::DoNotOptimize(total);
    }
    report(state, inflateCalls - start);
}
BENCHMARK(BM_ziStreamLines);

// The scratch folder of the entry goes with the process.
BENCHMARK_MAIN();
