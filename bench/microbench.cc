// Micro-benchmarks of the calculations, the number format and the reader.
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "benchmark/benchmark.h"
#include "console/console_io.h"
#include "console/memory_input.h"
#include "tire/tire_size.h"

namespace {

void BM_ComputeMetricTire(benchmark::State& state) {
  ruxo::MetricTireSize size{205, 55, 16};
  for (auto _ : state) {
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(ruxo::compute_metric_tire(size));
  }
}
BENCHMARK(BM_ComputeMetricTire);

void BM_ComputeInchTire(benchmark::State& state) {
  ruxo::InchTireSize size{3, 10};
  for (auto _ : state) {
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(ruxo::compute_inch_tire(size));
  }
}
BENCHMARK(BM_ComputeInchTire);

void BM_FormatNumber(benchmark::State& state) {
  const double values[] = {20.5, 11.275, 40.64, 63.19, 198.51692133, 1.59593e6, 2.54e-5, 0};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ruxo::format_number(values[i++ % std::size(values)]));
  }
}
BENCHMARK(BM_FormatNumber);

// Reads the numbers of text over and over from std::cin, through the
// console's own input buffer as in the program; refills between passes,
// outside the timing.
void read_numbers(benchmark::State& state, const std::string& one_pass, int per_pass) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += one_pass;
  std::optional<ruxo::MemoryInput> input;
  const ruxo::RedirectedStreams streams(nullptr, std::cout.rdbuf());
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      input.emplace(text, 8192);
      std::cin.rdbuf(input->buffer());
      left = 1000 * per_pass;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(ruxo::read_number());
    --left;
  }
}

void BM_ReadNumber(benchmark::State& state) { read_numbers(state, "205\n55\n16\n", 3); }
BENCHMARK(BM_ReadNumber);

void BM_ReadNumberLong(benchmark::State& state) {
  read_numbers(state, "3.1415926535897932384626433832795e-3\n", 1);
}
BENCHMARK(BM_ReadNumberLong);

// Drops a line of junk of state.range(0) bytes, delivered to the console's
// input buffer in blocks of 8 KiB, as the host's reads deliver it.
void BM_DiscardLine(benchmark::State& state) {
  const std::string line = std::string(static_cast<std::size_t>(state.range(0)), 'x') + "\n";
  std::optional<ruxo::MemoryInput> input;
  const ruxo::RedirectedStreams streams(nullptr, std::cout.rdbuf());
  for (auto _ : state) {
    state.PauseTiming();
    input.emplace(line, 8192);
    std::cin.rdbuf(input->buffer());
    state.ResumeTiming();
    benchmark::DoNotOptimize(ruxo::discard_line());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DiscardLine)->Arg(1 << 20);

}  // namespace
