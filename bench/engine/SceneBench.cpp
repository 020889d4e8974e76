// Time per frame (the Time column, in ns) of the scheduler tick and the scene visit into the
// draw list, for a scene of 400 sprites (frames of one atlas texture) each running a
// repeating pair of moves.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace {

using namespace eng;

void BM_SceneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Image atlas;
    atlas.initWithRawData(64, 64, std::vector<uint8_t>(64 * 64 * 4, 200));
    Texture2D* texture = Texture2D::createWithImage(std::move(atlas));
    for (int i = 0; i < count; ++i) {
        const Rect rect(static_cast<float>(i % 3) * 20, 0, 20, 30);
        Sprite* node = Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
        node->setPosition(static_cast<float>(i % 40) * 20, static_cast<float>(i / 40) * 30);
        node->setRotation(static_cast<float>(i % 7));
        scene->addChild(node, i % 5);
        node->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, Point(10, 5)), MoveBy::create(0.5f, Point(-10, -5)))));
    }
    AutoreleasePool::shared().drain();
    Scheduler* scheduler = director->getScheduler();
    DrawList list;
    for (auto _ : state) {
        scheduler->tick();
        list.clear();
        scene->visit(list, AffineTransform::identity(), 255);
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
    Director::reset();
}
BENCHMARK(BM_SceneFrame)->Arg(400);

}  // namespace
