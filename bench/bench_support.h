#pragma once
// What the benchmark programs share: heap allocations counted while a measured stretch runs, the ratio of
// two benchmarks' times printed on a line of its own, and percentiles of frame times. Include it from the one
// source file of a program: it replaces the global operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace BenchSupport {

// Allocations are counted only while `counting` is set.
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
// Called with each counted allocation's size, for programs that record where allocations come from.
inline void (*onAllocation)(std::size_t) = nullptr;

// Runs the benchmarks named on the command line and prints "label: numerator/denominator" of their times.
inline int RunAndPrintRatio(int argc, char** argv, const char* numerator, const char* denominator,
                            const char* label) {
  class RatioReporter : public benchmark::ConsoleReporter {
   public:
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const Run& r : runs)
        if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
      ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
  };
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto a = reporter.times.find(numerator), b = reporter.times.find(denominator);
  if (a != reporter.times.end() && b != reporter.times.end())
    std::printf("%s: %.2f\n", label, a->second / b->second);
  benchmark::Shutdown();
  return 0;
}

// The nearest-rank percentile of the frame times.
inline double Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(ms.size())));
  return ms[std::clamp<size_t>(rank, 1, ms.size()) - 1];
}

}  // namespace BenchSupport

// The counting operator new hands out malloc's blocks, which its delete frees; the compiler cannot see that
// the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (BenchSupport::counting.load(std::memory_order_relaxed)) {
    BenchSupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (BenchSupport::onAllocation) BenchSupport::onAllocation(size);
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
