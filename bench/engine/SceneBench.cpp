// Time per frame (the Time column, in ns) of the scheduler tick and the scene visit into the
// draw list, for a scene of 400 quads each running a repeating pair of moves.
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

using namespace eng;

// Draws one solid quad over its content rectangle.
struct QuadNode : Node {
    ENG_CREATE_FUNC(QuadNode)
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) override {
        DrawQuad quad;
        const Point corners[4] = {{0, 0}, {20, 0}, {20, 30}, {0, 30}};
        for (int i = 0; i < 4; ++i) quad.corners[i].position = transform.apply(corners[i]);
        quad.color = Color4B(color_.r, color_.g, color_.b, opacity);
        list.add(quad);
    }
};

void BM_SceneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        QuadNode* node = QuadNode::create();
        node->setContentSize(Size(20, 30));
        node->setAnchorPoint(Point(0.5f, 0.5f));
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
