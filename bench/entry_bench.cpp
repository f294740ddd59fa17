// The cost of a root and of one more digit, as the display text grows.
#include "entry/root_entry.h"

#include <benchmark/benchmark.h>
#include <string>

namespace quelmira {
namespace {

// A typed entry of the given length with the point after pointAt digits. With the point in
// the middle, long entries lie beyond the double range and take the exact root; with the point
// first, they stay below 1 and are read as a double.
RootEntry TypedEntry(std::size_t digits, std::size_t pointAt) {
    RootEntry entry;
    entry.StartEntry();
    for (std::size_t i = 0; i < digits; ++i) {
        if (i == pointAt) {
            entry.AppendPoint();
        }
        entry.AppendDigit(static_cast<char>('1' + i % 9));
    }
    return entry;
}

void RootOf(benchmark::State& state, const RootEntry& typed) {
    for (auto _ : state) {
        RootEntry entry = typed; // the copy is timed too; it is small beside the root
        entry.TakeRoot();
        benchmark::DoNotOptimize(entry.DisplayText().data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void TakeRoot(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    RootOf(state, TypedEntry(digits, digits / 2));
}
BENCHMARK(TakeRoot)->Arg(10)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void TakeRootOfFraction(benchmark::State& state) {
    RootOf(state, TypedEntry(static_cast<std::size_t>(state.range(0)), 0));
}
BENCHMARK(TakeRootOfFraction)->Arg(10)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// One digit more on a display that already holds range(0) digits.
void AppendDigit(benchmark::State& state) {
    RootEntry entry = TypedEntry(static_cast<std::size_t>(state.range(0)), 0);
    for (auto _ : state) {
        entry.AppendDigit('7');
    }
    benchmark::DoNotOptimize(entry.DisplayText().data());
}
BENCHMARK(AppendDigit)->Arg(10)->Arg(1'000'000);

} // namespace
} // namespace quelmira
