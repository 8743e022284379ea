// The field's drawing per paint: one crash ring whatever its radius, one trail
// segment, against filling the whole field.
#include "core/SafeMath.h"
#include "paint/Canvas.h"
#include "paint/Title.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int FieldWidth = 792;
constexpr int FieldHeight = 539;

TCanvas BlackField(qreal dpr = 1.0) {
  TCanvas canvas(FieldWidth, FieldHeight, dpr);
  canvas.BrushColor = clBlack;
  canvas.FillRect(QRect(0, 0, FieldWidth, FieldHeight));
  canvas.TakeDirty();
  canvas.PenColor = clLime;
  canvas.PenWidth = 3;
  return canvas;
}

// What one paint in the crashed state draws: a line of length zero and a ring,
// outline only, around the point where the trail left the field.
void PaintRing(TCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t radius) {
  canvas.BrushStyle = TBrushStyle::bsClear;
  canvas.LineTo(x, y);
  canvas.Ellipse(SatSub(x, radius), SatSub(y, radius), SatAdd(x, radius), SatAdd(y, radius));
  benchmark::DoNotOptimize(canvas.TakeDirty());
}

// The point left the field at its left edge; large rings lie wholly outside.
void BM_CrashRing(benchmark::State& state) {
  TCanvas canvas = BlackField();
  const auto radius = static_cast<std::int32_t>(state.range(0));
  canvas.MoveTo(-2, 269);
  for (auto _ : state) PaintRing(canvas, -2, 269, radius);
}
BENCHMARK(BM_CrashRing)->Arg(10)->Arg(500)->Arg(1'000)->Arg(10'000'000);

// The worst case: the centre placed so that the ring crosses the whole field.
void BM_CrashRingCrossingField(benchmark::State& state) {
  TCanvas canvas = BlackField(state.range(1) / 10.0);
  const auto radius = static_cast<std::int32_t>(state.range(0));
  const std::int32_t x = radius < 300 ? -2 : 300 - radius;
  canvas.MoveTo(x, 269);
  for (auto _ : state) PaintRing(canvas, x, 269, radius);
}
BENCHMARK(BM_CrashRingCrossingField)
    ->ArgsProduct({{10, 300, 1'000, 10'000'000, 1'000'000'000}, {10, 20}});

// One tick of play: a short segment from the previous point, then the field
// takes what changed.
void BM_TrailSegment(benchmark::State& state) {
  TCanvas canvas = BlackField(state.range(0) / 10.0);
  canvas.MoveTo(396, 269);
  std::int32_t step = 0;
  for (auto _ : state) {
    const std::int32_t x = 396 + (step % 40) * 5, y = 269 + ((step / 40) % 20) * 5;
    canvas.LineTo(x, y);
    benchmark::DoNotOptimize(canvas.TakeDirty());
    ++step;
  }
}
BENCHMARK(BM_TrailSegment)->Arg(10)->Arg(20);

void BM_FullFieldFill(benchmark::State& state) {
  TCanvas canvas = BlackField(state.range(0) / 10.0);
  canvas.BrushColor = clNavy;
  for (auto _ : state) {
    canvas.FillRect(QRect(0, 0, FieldWidth, FieldHeight));
    benchmark::DoNotOptimize(canvas.TakeDirty());
  }
}
BENCHMARK(BM_FullFieldFill)->Arg(10)->Arg(20);

void BM_Title(benchmark::State& state) {
  TCanvas canvas = BlackField();
  QFont font("Liberation Sans");
  font.setPointSize(8);
  for (auto _ : state) {
    canvas.BrushStyle = TBrushStyle::bsSolid;
    DrawTitle(canvas, font);
    benchmark::DoNotOptimize(canvas.TakeDirty());
  }
}
BENCHMARK(BM_Title);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
