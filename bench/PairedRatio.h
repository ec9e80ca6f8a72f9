// Times of two variants measured in turn, and the min / median / max of their ratio: noise that
// hits the machine for a while hits both sides of a pair alike and falls out of the ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

class PairedRatio {
 public:
  /// Seconds that `run` takes.
  template <class Run>
  static double Seconds(Run&& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  /// Runs both once, the first one first in every other pair, and records their times.
  template <class RunA, class RunB>
  void Measure(RunA&& a, RunB&& b) {
    const bool aFirst = a_.size() % 2 == 0;
    double ta = aFirst ? Seconds(a) : 0;
    double tb = Seconds(b);
    if (!aFirst) ta = Seconds(a);
    a_.push_back(ta);
    b_.push_back(tb);
  }

  /// Counters "<name>_min", "_median", "_max" of a / b, and the median times in milliseconds
  /// as "ms_<aName>" and "ms_<bName>".
  void Report(benchmark::State& state, const std::string& name, const std::string& aName,
              const std::string& bName) const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a_.size(); ++i) ratios.push_back(a_[i] / b_[i]);
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    state.counters[name + "_min"] = ratios.front();
    state.counters[name + "_median"] = ratios[ratios.size() / 2];
    state.counters[name + "_max"] = ratios.back();
    state.counters["ms_" + aName] = Median(a_) * 1e3;
    state.counters["ms_" + bName] = Median(b_) * 1e3;
  }

 private:
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }

  std::vector<double> a_, b_;
};

}  // namespace bench
