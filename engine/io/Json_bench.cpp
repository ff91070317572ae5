// Loading a preferences file of many keys: the parse of 5,000 keys beside
// that of 50,000, timed in the same run. The counter "ratio" is the second's
// time over the first's; the goal is at most 12 for ten times the keys,
// which a lookup per key (the square of their number) misses by far.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/io/Json.h"
#include "engine/io/Preferences.h"

namespace {

std::string PrefsText(int keys) {
    std::string text = R"({"version":1,"prefs":{)";
    for (int i = 0; i < keys; ++i) {
        if (i > 0) text += ',';
        text += "\"Zentiq.Key" + std::to_string((i * 7919) % keys) + "\":{\"i\":" + std::to_string(i) + "}";
    }
    return text + "}}";
}

double ParseMillis(const std::string& text, int rounds) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        auto parsed = Engine::Json::Parse(text);
        benchmark::DoNotOptimize(parsed.value);
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / rounds;
}

void BM_ParseKeys_5000_vs_50000(benchmark::State& state) {
    const std::string small = PrefsText(5000);
    const std::string large = PrefsText(50000);
    double smallMs = 0.0;
    double largeMs = 0.0;
    for (auto _ : state) {
        smallMs = ParseMillis(small, 10);
        largeMs = ParseMillis(large, 1);
    }
    state.counters["ms_5000"] = smallMs;
    state.counters["ms_50000"] = largeMs;
    state.counters["ratio"] = largeMs / smallMs;
    state.counters["goal_met"] = largeMs / smallMs <= 12.0 ? 1.0 : 0.0;
}
BENCHMARK(BM_ParseKeys_5000_vs_50000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole load of the store, parse and entries, at 200,000 keys (3.9 MB).
void BM_PreferencesParseText_200000(benchmark::State& state) {
    const std::string text = PrefsText(200000);
    for (auto _ : state) {
        auto parsed = Engine::Preferences::ParseText(text);
        benchmark::DoNotOptimize(parsed.entries.data());
    }
}
BENCHMARK(BM_PreferencesParseText_200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Writing them back, which appends without a lookup per key.
void BM_PreferencesToText_200000(benchmark::State& state) {
    const auto parsed = Engine::Preferences::ParseText(PrefsText(200000));
    for (auto _ : state) {
        auto text = Engine::Preferences::ToText(parsed.entries);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_PreferencesToText_200000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
