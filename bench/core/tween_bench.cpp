#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

namespace sky {
namespace {

// One headless frame of a board-sized scene: 200 objects, 50 of them tweening (endless yoyo loops,
// so every frame does the full work).
void BM_TweenFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 200; ++i) {
    GameObject* object = engine.CreateObject("cube " + std::to_string(i));
    object->transform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
    if (i % 4 != 0) continue;
    Transform& t = object->transform();
    switch (i / 4 % 3) {
      case 0: Tweens::Move(t, t.position() + Vector3(0, 1, 0), 0.3f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens::Scale(t, 1.2f, 2.f).SetLoops(-1, LoopType::Yoyo); break;
      default: Tweens::Rotate(t, {0, 360, 0}, 2.f, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Yoyo); break;
    }
  }
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["tweens"] = static_cast<double>(engine.System<TweenRunner>().activeCount());
}
BENCHMARK(BM_TweenFrame);

}  // namespace
}  // namespace sky
