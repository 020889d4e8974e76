// A full 800 x 480 frame of 100 textured quads (some turned, half of them translucent) through
// the software renderer; screenshots and picture tests need this well under a second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/SoftwareRenderer.h"
#include "engine/Texture2D.h"

namespace {

eng::DrawList tableFrame(eng::Texture2D* texture) {
    eng::DrawList list;
    eng::DrawQuad felt;
    felt.color = eng::Color4B(20, 110, 40, 255);
    const eng::Point screen[4] = {{0, 0}, {800, 0}, {800, 480}, {0, 480}};
    for (int i = 0; i < 4; ++i) felt.corners[i].position = screen[i];
    list.add(felt);
    for (int i = 0; i < 99; ++i) {
        eng::DrawQuad q;
        q.texture = texture;
        q.color = eng::Color4B(255, 255, 255, i % 2 ? 255 : 160);
        float cx = 40.0f + float(i % 11) * 72, cy = 40.0f + float(i / 11) * 50;
        float angle = float(i % 7) * 0.3f;
        float c = std::cos(angle) * 40, s = std::sin(angle) * 40;
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const eng::Point corners[4] = {{cx - c + s, cy - s - c},
                                       {cx + c + s, cy + s - c},
                                       {cx + c - s, cy + s + c},
                                       {cx - c - s, cy - s + c}};
        for (int k = 0; k < 4; ++k) q.corners[k] = {corners[k], uv[k][0], uv[k][1]};
        list.add(q);
    }
    return list;
}

void BM_SoftwareRendererFullFrame(benchmark::State& state) {
    eng::Image card(64, 96, {240, 240, 240, 255});
    for (int y = 0; y < 96; y += 8) {
        for (int x = 0; x < 64; ++x) card.setPixel(x, y, {200, 0, 0, 255});
    }
    eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::createWithImage(card);
    eng::DrawList list = tableFrame(texture.get());
    eng::SoftwareRenderer renderer(800, 480);
    renderer.setSampling(state.range(0) ? eng::SoftwareRenderer::Sampling::Bilinear
                                        : eng::SoftwareRenderer::Sampling::Nearest);
    for (auto _ : state) {
        renderer.render(list, eng::Size(800, 480));
        benchmark::DoNotOptimize(renderer.getImage().getPixels().data());
    }
    eng::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_SoftwareRendererFullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
