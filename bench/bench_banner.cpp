// The banner slideshow paints on the user-interface thread every 300 ms; its
// heaviest tick (the last one of the random blocks, 161 copies) must stay far
// below that.
#include "shell/banner.h"

#include <benchmark/benchmark.h>

namespace {

std::array<QImage, 4> pictures()
{
    const QSize sizes[4] = {{203, 101}, {202, 99}, {203, 100}, {202, 99}};
    std::array<QImage, 4> pics;
    for (int k = 0; k < 4; ++k) {
        pics[size_t(k)] = QImage(sizes[k], QImage::Format_RGB32);
        pics[size_t(k)].fill(QColor::fromHsv(k * 80, 200, 200));
    }
    return pics;
}

void BM_BannerWholeCycle(benchmark::State& state)
{
    BannerShow show(pictures());
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k)
            while (show.running() == k)
                show.tick(k);
        benchmark::DoNotOptimize(show.surface().constBits());
    }
}
BENCHMARK(BM_BannerWholeCycle)->Unit(benchmark::kMillisecond);

void BM_BannerHeaviestBlockTick(benchmark::State& state)
{
    const auto pics = pictures();
    for (auto _ : state) {
        state.PauseTiming();
        BannerShow show(pics);
        while (show.running() == 0)
            show.tick(0);
        for (int i = 0; i < 10; ++i)
            show.tick(1);
        state.ResumeTiming();
        show.tick(1);  // 161 blocks and the whole picture
        benchmark::DoNotOptimize(show.surface().constBits());
    }
}
BENCHMARK(BM_BannerHeaviestBlockTick)->Unit(benchmark::kMicrosecond);

}  // namespace
