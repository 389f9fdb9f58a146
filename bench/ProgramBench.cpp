// The real program, measured from outside as a player meets it:
// - startup: from exec to the log line "Entering Main loop.", beside
//   bareWindow, a bare SDL program that opens an OpenGL window of the same
//   size, draws one frame and quits;
// - idleMenu: the CPU the main menu uses while nobody plays, with and
//   without "minimizeCPU" (percent of one core, as a counter).
// Needs an X display (scripts/with-xvfb). The program is build/drav beside
// this benchmark (DRAV_BIN overrides), run in a scratch directory on the
// bundled data in game/ (DRAV_GAME_DIR overrides).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

static const char* const BARE_WINDOW = "--bare-window";

// The anchor: as little as SDL needs to show one OpenGL frame.
static int bareWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    if (SDL_SetVideoMode(1024, 768, 0, SDL_OPENGL) == nullptr) {
        SDL_Quit();
        return 1;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapBuffers();
    SDL_Quit();
    return 0;
}

static std::string selfDir()
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) {
        return ".";
    }
    path[n] = '\0';
    std::string text(path);
    return text.substr(0, text.rfind('/'));
}

static std::string fromEnv(const char* name, const std::string& fallback)
{
    const char* value = getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// A scratch working directory whose data, icon and music are the bundled
// ones; removed at the end.
class Scratch
{
public:
    Scratch()
    {
        if (!folder.path().empty()) {
            dir = folder.path();
            std::string game = fromEnv("DRAV_GAME_DIR", selfDir() + "/../../game");
            for (const char* entry : {"data", "icon.bmp", "pw-vonda.xm"}) {
                std::string from = game + "/" + entry;
                std::string to = dir + "/" + entry;
                if (symlink(from.c_str(), to.c_str()) != 0) {
                    dir.clear();
                    break;
                }
            }
        }
    }
    TempDir folder;
    std::string dir;  // empty when the folder could not be made
};

// Starts a program in `cwd`; its output goes nowhere.
static pid_t spawn(const std::string& cwd, const std::vector<std::string>& argv)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) {
            _exit(127);
        }
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

static bool logHas(const std::string& path, const char* text)
{
    std::ifstream in(path.c_str());
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

// Polls the log every millisecond for `text`, for up to 60 s, while the
// program runs.
static bool waitForLog(pid_t pid, const std::string& path, const char* text)
{
    for (int i = 0; i < 60000; i++) {
        if (logHas(path, text)) {
            return true;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// SIGTERM is SDL's quit event: the program shuts down as when closed.
static void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

static double cpuSeconds(pid_t pid)
{
    std::ifstream in(("/proc/" + std::to_string(pid) + "/stat").c_str());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses.
    size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0.0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; i++) {
        if (i == 14) {
            utime = std::stoull(field);
        } else if (i == 15) {
            stime = std::stoull(field);
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

static std::string program()
{
    return fromEnv("DRAV_BIN", selfDir() + "/../drav");
}

static void startup(benchmark::State& state)
{
    Scratch scratch;
    if (scratch.dir.empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    const std::string log = scratch.dir + "/dravlog.txt";
    for (auto _ : state) {
        unlink(log.c_str());
        auto begin = std::chrono::steady_clock::now();
        pid_t pid = spawn(scratch.dir, {program()});
        bool up = waitForLog(pid, log, "Entering Main loop.");
        auto end = std::chrono::steady_clock::now();
        stop(pid);
        if (!up) {
            state.SkipWithError("the program did not reach its main loop");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}
BENCHMARK(startup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

static void bareWindowStartup(benchmark::State& state)
{
    const std::string self = selfDir() + "/ProgramBench";
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        pid_t pid = spawn("/tmp", {self, BARE_WINDOW});
        int status = 0;
        waitpid(pid, &status, 0);
        auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the bare window did not open");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}
BENCHMARK(bareWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument 0: plain; 1: with "-minimizeCPU 1".
static void idleMenu(benchmark::State& state)
{
    Scratch scratch;
    if (scratch.dir.empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    std::vector<std::string> argv = {program()};
    if (state.range(0) != 0) {
        argv.insert(argv.end(), {"-minimizeCPU", "1"});
    }
    const std::string log = scratch.dir + "/dravlog.txt";
    const double seconds = 5.0;
    double used = 0.0;
    for (auto _ : state) {
        pid_t pid = spawn(scratch.dir, argv);
        if (!waitForLog(pid, log, "Entering Main loop.")) {
            state.SkipWithError("the program did not reach its main loop");
            return;
        }
        // Past the first frames and the loading of the menu's art.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        double before = cpuSeconds(pid);
        auto begin = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        double after = cpuSeconds(pid);
        auto end = std::chrono::steady_clock::now();
        stop(pid);
        used = (after - before) / std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
    }
    state.counters["cpu_percent"] = used * 100.0;
}
BENCHMARK(idleMenu)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], BARE_WINDOW) == 0) {
        return bareWindow();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
