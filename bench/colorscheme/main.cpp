// Prints how long AppColorScheme::fromColor takes: the mean over a fixed set
// of pseudo-random seeds, for each brightness. Build in Release for figures.

#include "core/themes/colorscheme/AppColorScheme.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

int main()
{
    constexpr int kSeeds = 2000;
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
        const auto start = std::chrono::steady_clock::now();
        for (const uint32_t seed : seeds)
            sink = sink ^ *AppColorScheme::fromColor(seed, brightness).surfaceTint();
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        std::printf("fromColor %-5s: %8.2f us mean over %d seeds\n",
                    brightness == Brightness::light ? "light" : "dark",
                    elapsed.count() / kSeeds, kSeeds);
    }
    // Printing the checksum keeps the work from being optimised away.
    std::printf("checksum %08x\n", unsigned(sink));
    return 0;
}
