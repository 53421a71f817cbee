// Cold start: each iteration starts a program afresh and waits until it has
// painted its first window and ended. Time is the wall time from spawning to
// the end; cpu_ms is the child's user and system time; peak_MiB its largest
// resident set. tallyvane_first_paint starts as the program does;
// bare_first_paint is a bare Qt window with the same kinds of widgets.
//
// The programs run under Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise (for example xcb under Xvfb), with a home of their own.
//
//     build-window/bench/window/window_startup_bench --benchmark_enable_random_interleaving=true

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct TRun {
    bool Ok = false;
    double WallSeconds = 0;
    double CpuSeconds = 0;
    double PeakMiB = 0;
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
}

TRun RunOnce(const char* program) {
    TRun run;
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    run.WallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.CpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void ColdStart(benchmark::State& state, const char* program) {
    double cpu = 0;
    double peak = 0;
    for (auto _ : state) {
        const TRun run = RunOnce(program);
        if (!run.Ok) {
            state.SkipWithError("the program did not start or did not end cleanly");
            break;
        }
        state.SetIterationTime(run.WallSeconds);
        cpu += run.CpuSeconds;
        peak = std::max(peak, run.PeakMiB);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = peak;
}

BENCHMARK_CAPTURE(ColdStart, tallyvane, TALLYVANE_FIRST_PAINT)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(ColdStart, bare_qt_window, BARE_FIRST_PAINT)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(ColdStart, bare_qt_main_window, BARE_MAIN_WINDOW_FIRST_PAINT)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto home = std::filesystem::temp_directory_path() /
                      ("tallyvane-startup-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
