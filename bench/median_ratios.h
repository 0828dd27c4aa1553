// A console reporter that keeps the median of every benchmark run with repetitions, so a
// benchmark program can print each figure as a ratio to its reference measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct median_reporter : benchmark::ConsoleReporter {
    std::map<std::string, double> medians;   // by function name, in the benchmark's time unit
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void ratio(const char* what, const char* a, const char* b) {
        if (!medians.count(a) || !medians.count(b) || medians[b] <= 0) return;
        printf("%-52s %8.3f ms / %8.3f ms = %6.2f\n", what, medians[a], medians[b], medians[a] / medians[b]);
    }
};
