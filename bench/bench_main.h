// A benchmark main that accepts the game's --res option (read into benchResourceDir).
#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Supplies the common start of a benchmark program: a resource directory that defaults to a
// compile-time path, and a main that can replace it. The replacement happens before a benchmark
// runs, so benchmark bodies may read the directory freely.
inline std::string benchResourceDir = PALVIRON_RES_DIR;

// `--res` and its value are left out of `args`, since the benchmark library would report them as
// unrecognised and main would return 1. A trailing `--res` without a value stays in and ends that
// way.
#define PALVIRON_BENCHMARK_MAIN()                                          \
  int main(int argc, char** argv) {                                        \
    std::vector<char*> args;                                               \
    for (int i = 0; i < argc; ++i) {                                       \
      if (std::string(argv[i]) == "--res" && i + 1 < argc) {               \
        benchResourceDir = argv[++i];                                      \
        continue;                                                          \
      }                                                                    \
      args.push_back(argv[i]);                                             \
    }                                                                      \
    int n = int(args.size());                                              \
    benchmark::Initialize(&n, args.data());                                \
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;  \
    benchmark::RunSpecifiedBenchmarks();                                   \
    benchmark::Shutdown();                                                 \
    return 0;                                                              \
  }
