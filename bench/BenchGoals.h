#pragma once
// The goals of a benchmark program, printed after its run as ratios: each
// row a measured benchmark set beside its baseline, measured side by side
// in the same run, and the ratio it should stay at or under. A row whose
// benchmarks did not run (filtered out, or failed) says so.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vantarrows::bench {

struct CGoal {
    std::string what;
    // Benchmark names as the run prints them; an empty baseline stands for
    // baselineExtraSeconds alone.
    std::string measured;
    std::string baseline;
    // None (zero): the ratio is shown for comparison only.
    double mostRatio;
    // Added to the baseline's seconds, for goals such as "2 ms plus the sync".
    double baselineExtraSeconds = 0;
    // The wall-clock time of the measured benchmark instead of its processor
    // time, for goals of time as the user waits for it (a program whose
    // threads share the work takes more processor time than that).
    bool wallClock = false;
};

// Passes every run on to the console and keeps the processor seconds per
// iteration of each: on a machine shared with other work they say what the
// code costs, where the wall clock would say how busy the machine was.
class CGoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                const auto iterations = static_cast<double>(run.iterations);
                m_seconds[run.benchmark_name()] = run.cpu_accumulated_time / iterations;
                m_wallSeconds[run.benchmark_name()] = run.real_accumulated_time / iterations;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& Seconds() const { return m_seconds; }
    const std::map<std::string, double>& WallSeconds() const { return m_wallSeconds; }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_wallSeconds;
};

inline void PrintGoals(const CGoalReporter& reporter, const std::vector<CGoal>& goals) {
    std::printf("\n%-58s %10s %10s %7s %6s\n", "goal (processor time; wall: the wall clock)", "measured", "baseline",
                "ratio", "most");
    for (const CGoal& goal : goals) {
        const auto& measuredSeconds = goal.wallClock ? reporter.WallSeconds() : reporter.Seconds();
        const auto measured = measuredSeconds.find(goal.measured);
        const auto baseline = reporter.Seconds().find(goal.baseline);
        // No baseline benchmark: the baseline is the extra time alone.
        if (measured == measuredSeconds.end() || (!goal.baseline.empty() && baseline == reporter.Seconds().end())) {
            std::printf("%-58s (not run)\n", goal.what.c_str());
            continue;
        }
        const double base = (goal.baseline.empty() ? 0.0 : baseline->second) + goal.baselineExtraSeconds;
        const double ratio = measured->second / base;
        if (goal.mostRatio <= 0)
            std::printf("%-58s %8.3f ms %8.3f ms %7.2f %6s\n", goal.what.c_str(), measured->second * 1e3, base * 1e3,
                        ratio, "-");
        else
            std::printf("%-58s %8.3f ms %8.3f ms %7.2f %6.2f %s\n", goal.what.c_str(), measured->second * 1e3,
                        base * 1e3, ratio, goal.mostRatio, ratio <= goal.mostRatio ? "met" : "NOT MET");
    }
}

// The body of main: runs the benchmarks asked for, then prints the goals.
inline int RunWithGoals(int argc, char** argv, const std::vector<CGoal>& goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CGoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintGoals(reporter, goals);
    return 0;
}

} // namespace vantarrows::bench
