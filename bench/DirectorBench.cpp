// One frame of the director with a busy scene: every node has a repeating timer and a running
// action, as characters on the map have a decision timer and a walking or animation action.

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DirectorStep(benchmark::State& state) {
    auto& director = pel::Director::get();
    director.reset();
    auto scene = pel::Node::create();
    director.runScene(scene);
    long ticks = 0;
    const auto nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        auto node = pel::Node::create();
        scene->addChild(node);
        // Spread the timers out so that a few fire every frame, not all on the same one.
        node->schedule("tick", 0.5f + 0.001f * static_cast<float>(i), [&ticks](float) { ++ticks; });
        node->runAction(pel::RepeatForever::create(pel::Sequence::create(
            {pel::MoveBy::create(0.5f, {32, 16}), pel::MoveBy::create(0.5f, {-32, -16})})));
    }
    const std::size_t running = director.actions().countFor(scene->getChildren().front().get());
    for (auto _ : state) director.step(pel::Director::kFrameInterval);
    benchmark::DoNotOptimize(ticks);
    // Each timer fires every 0.5 to 1.5 s: at least once in 90 steps a node, well over once in 200.
    if (running != 1) state.SkipWithError("the nodes run no action");
    else if (state.iterations() >= 200 && ticks < static_cast<long>(state.iterations()) * nodes / 200)
        state.SkipWithError("the timers do not fire");
    state.SetItemsProcessed(state.iterations() * nodes);
    director.reset();
}
BENCHMARK(BM_DirectorStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
