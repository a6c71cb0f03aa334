#pragma once
// What the import benchmarks measure of a step (its time and the most heap
// it took, HeapCounter) and how they sum figures over the iterations.

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/HeapCounter.h"

namespace kd::bench {

inline double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct StepFigures {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

// Runs the step once. Heap scopes do not nest: only the outermost counts.
template <class Step>
StepFigures Measure(Step step, bool countHeap = true)
{
    StepFigures figures;
    std::unique_ptr<HeapCount> heap;
    if (countHeap)
        heap = std::make_unique<HeapCount>();
    const auto begin = std::chrono::steady_clock::now();
    step();
    figures.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (heap != nullptr)
        figures.peakMegabytes = Megabytes(heap->Peak());
    return figures;
}

// Figures summed over the iterations, reported per iteration.
class Figures {
public:
    void Add(const std::string& name, double value) { sums_[name] += value; }
    void Add(const std::string& step, const StepFigures& figures)
    {
        Add(step + "_ms", figures.milliseconds);
        Add(step + "_peak_MB", figures.peakMegabytes);
    }
    void Report(benchmark::State& state) const
    {
        for (const auto& [name, sum] : sums_)
            state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
    }

private:
    std::map<std::string, double> sums_;
};

} // namespace kd::bench
