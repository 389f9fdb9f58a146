// A snapshot (F12) of a 1024x768 window: reading the pixels back and
// writing the PNG. Needs an X display (scripts/with-xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>

#include "foundation/Config.h"
#include "foundation/Singleton.h"
#include "shell/ProcessState.h"
#include "shell/Video.h"
#include "support/TempDir.h"

static void snapshot(benchmark::State& state)
{
    // The snapshots land in a scratch working directory.
    TempDir dir(true);
    if (dir.path().empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    Config* config = Singleton<Config>::instance();
    config->updateKeyword("width", "1024");
    config->updateKeyword("height", "768");
    Video* video = Singleton<Video>::instance();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !video->setVideoMode()) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (auto _ : state) {
        video->takeSnapshot();
    }
    ProcessState::reset();
}
BENCHMARK(snapshot)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
