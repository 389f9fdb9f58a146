// The update document at its largest: parsing it (480 news items and a
// program with 20 releases, within the tag limit), and reading it back
// from its compressed cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/zStream.h"
#include "online/OnlineUpdate.h"
#include "support/TempDir.h"

// The program's own log stream, which quietLog points at /dev/null before timing.
extern std::ofstream mcout;

static const std::string& document()
{
    static std::string text;
    // Built once, on the first call; an empty text means not built yet. One Program element holds
    // the 20 releases, followed by the 480 news items, one per line.
    if (text.empty()) {
        text = "<Program Name=\"DRAV\">";
        for (int i = 0; i < 20; i++) {
            text += "<Release Version=\"1.0." + std::to_string(i) +
                    "\" Date=\"2007-01-01\">"
                    "<Body>Release notes of a middling length for this release.</Body></Release>";
        }
        text += "</Program>\n";
        for (int i = 0; i < 480; i++) {
            text +=
                "<NewsItem Title=\"News " + std::to_string(i) +
                "\" Date=\"2007-01-01\"><Body Color=\"0.5,1,0.25\">"
                "A news text of about a line, as the service would send it.</Body></NewsItem>\n";
        }
    }
    return text;
}

static void quietLog()
{
    mcout.close();
    mcout.clear();
    mcout.open("/dev/null");
}

static void BM_Process(benchmark::State& state)
{
    quietLog();
    for (auto _ : state) {
        OnlineUpdate update;
        // A fresh OnlineUpdate each iteration, so no parsed state carries over into the next
        // parse.
        update.data = document();
        if (!update.process()) {
            state.SkipWithError("the document does not parse");
            break;
        }
    }
    // Each iteration parses the whole document once, so the bytes processed are its size times the
    // iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_Process);

static void BM_LoadCache(benchmark::State& state)
{
    quietLog();
    TempDir dir;
    const std::string path = dir.file("cache");
    {
        // The inner scope closes the compressed stream and then the file before the loop reads the
        // cache.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        zoStream z(out, zoStream::ZLibCompression);
        z.write(document().data(), static_cast<std::streamsize>(document().size()));
    }
    for (auto _ : state) {
        OnlineUpdate update;
        update.loadUpdateCache(path);
        // Any status other than Processed stops the benchmark with an error, so a failed load is
        // never timed.
        if (update.status != OnlineUpdate::Processed) {
            state.SkipWithError("the cache does not parse");
            break;
        }
    }
    // Counted in decoded bytes, as in BM_Process, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_LoadCache);

BENCHMARK_MAIN();
