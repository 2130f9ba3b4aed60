// Prints how long AppColorScheme::fromColor takes, as figure lines for
// bench/run.sh: the mean over a fixed set of pseudo-random seeds, measured in
// several rounds, for each brightness; the median round and the spread of the
// rounds. Build in Release for figures. No baseline: nothing else makes a scheme.

#include "core/themes/colorscheme/AppColorScheme.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

double at(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1) + 0.5)];
}

} // namespace

int main()
{
    constexpr int kSeeds = 2000;
    constexpr int kRounds = 7;
    std::vector<uint32_t> seeds;
    seeds.reserve(kSeeds);
    uint32_t state = 0x9e3779b9u;
    for (int i = 0; i < kSeeds; ++i) {
        state = state * 1664525u + 1013904223u;
        seeds.push_back(0xff000000u | (state >> 8));
    }

    // Warm-up: the standard viewing conditions and tables are built lazily.
    volatile uint32_t sink = *AppColorScheme::fromColor(seeds.front(), Brightness::light).surfaceTint();

    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        std::vector<double> rounds;
        for (int round = 0; round < kRounds; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (const uint32_t seed : seeds)
                sink = sink ^ *AppColorScheme::fromColor(seed, brightness).surfaceTint();
            const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
            rounds.push_back(elapsed.count() / kSeeds);
        }
        std::printf("figure\tcolour\tcolour scheme from one seed, %s\tus\t%.2f\t%.2f..%.2f\t-\t-\t-\n",
                    brightness == Brightness::light ? "light" : "dark", at(rounds, 0.5), at(rounds, 0.25),
                    at(rounds, 0.75));
    }
    std::printf("note\tcolour\tmean over %d seeds, median of %d rounds, spread p25..p75; one warm-up call; checksum %08x\n",
                kSeeds, kRounds, unsigned(sink));
    return 0;
}
