// Whole frames of the battle (Video::update: scene, overlay, heads-up
// display and the buffer swap) in a 1024x768 window, beside a frame that
// only clears and swaps. The game is brought up on the shipped data as the
// program does. Needs an X display (scripts/with-xvfb); with Mesa's
// software renderer, LP_NUM_THREADS sets its thread count (default: one
// per core).
//
//   empty:   the ship alone over the starfield
//   typical: a campaign's first battle 6 s in, fire held
//   full:    every particle group filled to capacity with drawn particles;
//            also with each particle in its own state (as the particle
//            pass drew before it kept state), and the same frame recorded
//            and replayed with state set only on change (GLTrace.h)
//
// Beside the time each battle case reports its OpenGL calls per frame
// (enables, disables, texture binds, glBegin, display lists) and the minor
// page faults per frame. It keeps the heap as the program does
// (FRAMEBENCH_DEFAULT_HEAP=1: glibc's default trimming). The battle cases
// run in rounds (FRAMEBENCH_ROUNDS, default 10) so that a slow mode shows,
// and a summary closes the run: fastest and slowest round of each case
// (real time and main-thread CPU), and the full frame against its replay.
// FRAMEBENCH_ITERATIONS=n draws every case's frame n times instead of as
// often as its time asks (for counts under callgrind, which the machine's
// load does not change). A full battle that names a group or particle type
// the game does not have stops the run (exit status 1) before any case;
// FRAMEBENCH_CHECK="group:type" adds a name to that check alone.
//
// Run it from a scratch directory (the log is written where it starts); it
// takes the data of the tree it was built from, or of DRAV_SOURCE_DIR.
#include "GLTrace.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "action/Hero.h"
#include "action/ParticleDrawState.h"
#include "action/ParticleGroup.h"
#include "action/ParticleGroupManager.h"
#include "app/ActionCallbacks.h"
#include "foundation/Config.h"
#include "foundation/Constants.h"
#include "foundation/HeapTuning.h"
#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Value.h"
#include "shell/Game.h"
#include "shell/GameState.h"
#include "shell/Video.h"
#include "shell/platform/Input.h"
#include "shell/platform/RealTime.h"
#include "support/TempDir.h"

namespace {

std::string sourceDir()
{
    const char* dir = std::getenv("DRAV_SOURCE_DIR");
    return dir && *dir ? dir : DRAV_DEFAULT_SOURCE_DIR;
}

// The game as the entry function brings it up, in a scratch directory.
Game* game()
{
    static Game* made = []() -> Game* {
        const std::string source = sourceDir();
        std::ifstream icon((source + "/game/icon.bmp").c_str(), std::ios::binary);
        static TempDir dir(true);
        if (!icon || dir.path().empty()) {
            return nullptr;
        }
        std::ofstream(dir.file("icon.bmp").c_str(), std::ios::binary) << icon.rdbuf();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Singleton<ResourceManager>::instance()->addResourceDirectory(source + "/game/data");
        Config* config = Singleton<Config>::instance();
        useGameActions();
        config->handlers.push_back(Singleton<Input>::instance()->preinit());
        config->updateFromFile();
        config->updateTransitoryKeyword("width", new Value(1024));
        config->updateTransitoryKeyword("height", new Value(768));
        config->updateTransitoryKeyword("maxFPS", new Value(0));
        config->updateTransitoryKeyword("playMusic", new Value(false));
        Game* g = Singleton<Game>::instance();
        return g->init() ? g : nullptr;
    }();
    return made;
}

bool started(benchmark::State& state)
{
    if (!game()) {
        state.SkipWithError("the game did not start");
    }
    return game() != nullptr;
}

// Logic steps of the battle on the game clock, as the main loop runs them.
void steps(int n)
{
    GameState::stopwatch.pause();
    for (int i = 0; i < n; i++) {
        GameState::stopwatch.pausedTime += LOGIC_STEP;
        game()->updateInGameLogic();
        game()->updateOtherLogic();
    }
}

// The case being run, and the milliseconds per frame of each case, one
// entry per round.
std::string currentCase;
int currentRound = 0;
struct Round
{
    double realMs, cpuMs;  // per frame; CPU of the main thread
};
std::map<std::string, std::map<int, Round>>& rounds()
{
    static std::map<std::string, std::map<int, Round>> made;
    return made;
}

long minorFaults()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double cpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs frame() as the benchmark's loop, after one frame that is not
// counted (the first frame of a case allocates what later frames reuse);
// counts its GL calls and faults.
template <class Frame>
void measure(benchmark::State& state, Frame frame)
{
    frame();
    glFinish();
    const gltrace::Counts before = gltrace::counts;
    const long faults = minorFaults();
    const double cpu = cpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
    }
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const gltrace::Counts& after = gltrace::counts;
    const double n = static_cast<double>(state.iterations());
    state.counters["particles"] = Singleton<ParticleGroupManager>::instance()->getAliveCount();
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["enables"] = static_cast<double>(after.enables - before.enables) / n;
    state.counters["disables"] = static_cast<double>(after.disables - before.disables) / n;
    state.counters["binds"] = static_cast<double>(after.binds - before.binds) / n;
    state.counters["begins"] = static_cast<double>(after.begins - before.begins) / n;
    state.counters["lists"] = static_cast<double>(after.lists - before.lists) / n;
    state.counters["minflt"] = static_cast<double>(minorFaults() - faults) / n;
    // The last run of a case in a round is the one reported.
    rounds()[currentCase][currentRound] = {ms / n, (cpuMs() - cpu) / n};
}

void frames(benchmark::State& state)
{
    Video* video = Singleton<Video>::instance();
    measure(state, [video] { video->update(); });
}

void BM_ClearAndSwap(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
    }
    glFinish();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The argument: 1 with the stars and nebulas, 0 without them.
void BM_EmptyBattle(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    game()->startNewGame();
    Video* video = Singleton<Video>::instance();
    Config* config = Singleton<Config>::instance();
    const bool sky = state.range(0) != 0;
    config->updateTransitoryKeyword("showStarfield", new Value(sky));
    config->updateTransitoryKeyword("showNebulas", new Value(sky));
    video->showStarfield = video->showNebulas = sky;
    frames(state);
    config->updateTransitoryKeyword("showStarfield", new Value(true));
    config->updateTransitoryKeyword("showNebulas", new Value(true));
    video->showStarfield = video->showNebulas = true;
}

void BM_TypicalBattle(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    game()->startNewCampaign();
    game()->startNewGame();
    Hero* hero = Singleton<Hero>::instance();
    hero->weaponFire(true, 0);
    steps(180);
    frames(state);
    hero->weaponFire(false, 0);
}

// Drawn particles of each group's kind for the full battle; models stand
// in for enemies. A name the game does not know would fall back to another
// type (the group then draws something else than it says here), so main
// checks them all before any case runs.
struct Fill
{
    const char* group;
    const char* type;
};
const Fill FILLS[] = {
    {ENEMIES_GROUP, "Bonus1"},
    {ENEMIES_BULLETS_GROUP, "BallOfFire"},
    {EFFECTS_GROUP1, "SmokePuff"},
    {EFFECTS_GROUP2, "ExplosionPiece"},
    {EFFECTS_GROUP3, "FireSpark1"},
    {HERO_BULLETS_GROUP, "WingPhaser1"},
    {BONUS_GROUP, "EnergyBlob"},
    {SHOOTABLE_ENEMY_BULLETS_GROUP, "PlasmaBullet"},
    {SHOOTABLE_BONUS_GROUP, "SuperBonus"},
};

// Names the group or the particle type of a fill when it does not exist.
bool fillExists(const std::string& group, const std::string& type)
{
    bool ok = true;
    if (!Singleton<ParticleGroupManager>::instance()->getParticleGroup(group)) {
        std::fprintf(stderr, "FrameBench: no particle group \"%s\"\n", group.c_str());
        ok = false;
    }
    if (!findHash(type, ParticleGroup::_particleTypeMap)) {
        std::fprintf(stderr, "FrameBench: no particle type \"%s\" (for \"%s\")\n", type.c_str(),
                     group.c_str());
        ok = false;
    }
    return ok;
}

// Checks every fill of FILLS, and the one FRAMEBENCH_CHECK names as
// "group:type", which is checked and never drawn: the suite gives it names
// the game does not have and sees the run refused.
bool fillsExist()
{
    bool ok = true;
    for (const Fill& f : FILLS) {
        ok = fillExists(f.group, f.type) && ok;
    }
    const char* extra = std::getenv("FRAMEBENCH_CHECK");
    if (extra != nullptr) {
        const std::string text = extra;
        const size_t colon = text.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "FrameBench: FRAMEBENCH_CHECK is not \"group:type\"\n");
            return false;
        }
        ok = fillExists(text.substr(0, colon), text.substr(colon + 1)) && ok;
    }
    return ok;
}

void fillAllGroups()
{
    game()->startNewGame();
    ParticleGroupManager* groups = Singleton<ParticleGroupManager>::instance();
    int i = 0;
    for (const Fill& f : FILLS) {
        ParticleGroup* g = groups->getParticleGroup(f.group);
        while (g && g->newParticle(f.type, static_cast<float>(i % 120 - 60),
                                   static_cast<float>(i % 90 - 45), -100.0f)) {
            i += 7;
        }
    }
}

void BM_FullBattle(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    fillAllGroups();
    frames(state);
}

// The same frame with every particle setting and restoring its own state.
void BM_FullBattleOwnState(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    fillAllGroups();
    ParticleDrawState::cached = false;
    frames(state);
    ParticleDrawState::cached = true;
}

std::vector<uint8_t> backBuffer()
{
    Video* video = Singleton<Video>::instance();
    std::vector<uint8_t> pixels(static_cast<size_t>(video->width) * video->height * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, video->width, video->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The full frame recorded once and replayed with state set only on change;
// "differing" counts the pixels that the replay draws more than one level
// away from the frame itself (0 when the replay is faithful).
void BM_FullBattleOnChangeOnly(benchmark::State& state)
{
    if (!started(state)) {
        return;
    }
    fillAllGroups();
    Video* video = Singleton<Video>::instance();
    video->update();
    std::vector<gltrace::Call> calls = gltrace::record([video] {
        video->drawScene();
        video->drawOverlay(RealTime::now());
    });
    const std::vector<uint8_t> drawn = backBuffer();
    const std::vector<gltrace::Call> fast = gltrace::onChangeOnly(calls);
    gltrace::replay(fast);
    const std::vector<uint8_t> replayed = backBuffer();
    long differing = 0;
    for (size_t i = 0; i < drawn.size(); i += 4) {
        for (size_t k = 0; k < 3; k++) {
            if (std::abs(drawn[i + k] - replayed[i + k]) > 1) {
                differing++;
                break;
            }
        }
    }
    SDL_GL_SwapBuffers();
    long enables = 0, binds = 0;
    for (const gltrace::Call& c : fast) {
        enables += c.op == gltrace::Enable || c.op == gltrace::Disable;
        binds += c.op == gltrace::BindTexture;
    }
    measure(state, [&fast] {
        gltrace::replay(fast);
        SDL_GL_SwapBuffers();
    });
    // The replay bypasses the counting functions: count what it makes.
    state.counters["enables"] = static_cast<double>(enables);
    state.counters["disables"] = 0;
    state.counters["binds"] = static_cast<double>(binds);
    state.counters["differing"] = static_cast<double>(differing);
    state.counters["calls"] = static_cast<double>(fast.size());
}

void summary(std::FILE* out)
{
    std::fprintf(out, "\n%-24s %21s %21s  (ms per frame: fastest, slowest round, ratio)\n", "case",
                 "real time", "main thread CPU");
    for (const auto& [name, byRound] : rounds()) {
        std::vector<double> real, cpu;
        for (const auto& entry : byRound) {
            real.push_back(entry.second.realMs);
            cpu.push_back(entry.second.cpuMs);
        }
        const auto [lo, hi] = std::minmax_element(real.begin(), real.end());
        const auto [clo, chi] = std::minmax_element(cpu.begin(), cpu.end());
        std::fprintf(out, "%-24s %7.2f %7.2f %5.2f   %7.2f %7.2f %5.2f\n", name.c_str(), *lo, *hi,
                     *hi / *lo, *clo, *chi, *chi / *clo);
    }
    const auto full = rounds().find("FullBattle");
    const auto fast = rounds().find("FullBattleOnChangeOnly");
    if (full != rounds().end() && fast != rounds().end()) {
        std::fprintf(out, "full frame / its replay with state set only on change (real, CPU):");
        for (const auto& [round, ms] : full->second) {
            auto other = fast->second.find(round);
            if (other != fast->second.end()) {
                std::fprintf(out, " %.2f/%.2f", ms.realMs / other->second.realMs,
                             ms.cpuMs / other->second.cpuMs);
            }
        }
        std::fprintf(out, "\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // As the program starts; FRAMEBENCH_DEFAULT_HEAP=1 keeps glibc's default.
    const char* heap = std::getenv("FRAMEBENCH_DEFAULT_HEAP");
    if (!(heap && std::string(heap) == "1")) {
        HeapTuning::keepHeap();
    }
    const char* text = std::getenv("FRAMEBENCH_ROUNDS");
    const int count = text && std::atoi(text) > 0 ? std::atoi(text) : 10;
    const char* fixed = std::getenv("FRAMEBENCH_ITERATIONS");
    const int iterations = fixed ? std::atoi(fixed) : 0;
    using Case = void (*)(benchmark::State&);
    auto add = [iterations](const std::string& key, const std::string& name, int round, Case fn) {
        benchmark::internal::Benchmark* b =
            benchmark::RegisterBenchmark(name.c_str(),
                                         [key, round, fn](benchmark::State& state) {
                                             currentCase = key;
                                             currentRound = round;
                                             fn(state);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        return iterations > 0 ? b->Iterations(iterations) : b;
    };
    add("ClearAndSwap", "BM_ClearAndSwap", 0, BM_ClearAndSwap);
    const std::pair<const char*, Case> cases[] = {
        {"TypicalBattle", BM_TypicalBattle},
        {"FullBattle", BM_FullBattle},
        {"FullBattleOwnState", BM_FullBattleOwnState},
        {"FullBattleOnChangeOnly", BM_FullBattleOnChangeOnly},
    };
    for (int round = 1; round <= count; round++) {
        const std::string r = "/round:" + std::to_string(round);
        add("EmptyBattle", "BM_EmptyBattle" + r, round, BM_EmptyBattle)->Arg(1);
        add("EmptyBattleNoSky", "BM_EmptyBattleNoSky" + r, round, BM_EmptyBattle)->Arg(0);
        for (const auto& [key, fn] : cases) {
            add(key, std::string("BM_") + key + r, round, fn);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Without a game the cases skip with their error; with one, a fill of
    // the full battle that names nothing real ends the run at once.
    if (game() && !fillsExist()) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    summary(stdout);
    benchmark::Shutdown();
    return 0;
}
