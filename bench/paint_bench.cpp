// The painting kit's hot paths on a 1024 x 1024 surface, each beside a yardstick run in the
// same process on the same data:
//   Stroke100/kit    a 100-point stroke, 24 px hard round brush, into the surface
//   Stroke100/cairo  the same polyline stroked by cairo (round caps and joins, antialiased)
//   Average/kit_*    the average colour, over the pixels of a round shape or over all pixels
//   Average/word_read   the four channel sums read from each pixel's word in a plain loop
// Compare the times within a pair; pixels/s counters give the same ratio per pixel.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/paint.h"

namespace {

constexpr int kSize = 1024;
constexpr float kDiameter = 24.0f;

// A wave across the surface: 100 points, about 1,900 px long.
std::vector<Engine::Vector2> StrokePoints() {
    std::vector<Engine::Vector2> pts;
    for (int i = 0; i < 100; ++i) {
        float t = i / 99.0f;
        pts.push_back({60 + t * 900, 512 + 380 * std::sin(t * 6.2831853f * 1.5f)});
    }
    return pts;
}

void BM_Stroke100_Kit(benchmark::State& state) {
    Engine::Texture2D tex(kSize, kSize);
    tex.Fill({255, 255, 255, 255});
    Engine::StrokeRasterizer raster;
    Engine::Brush brush;
    brush.color = Engine::Color::black();
    std::vector<Engine::StrokePoint> pts;
    for (auto p : StrokePoints()) pts.push_back({p, kDiameter});
    for (auto _ : state) {
        Engine::IntRect changed = raster.DrawStroke(tex, pts, brush);
        benchmark::DoNotOptimize(changed);
        tex.Apply();
    }
    state.counters["surface_px/s"] =
        benchmark::Counter(static_cast<double>(kSize) * kSize, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Stroke100_Kit)->Name("Stroke100/kit")->Unit(benchmark::kMicrosecond);

void BM_Stroke100_Cairo(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, kDiameter);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const auto pts = StrokePoints();
    for (auto _ : state) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        cairo_stroke(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    state.counters["surface_px/s"] =
        benchmark::Counter(static_cast<double>(kSize) * kSize, benchmark::Counter::kIsIterationInvariantRate);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_Stroke100_Cairo)->Name("Stroke100/cairo")->Unit(benchmark::kMicrosecond);

// A painted surface and the source of a round shape covering most of it.
struct AverageData {
    Engine::Texture2D painted{kSize, kSize};
    Engine::Texture2D source{kSize, kSize};
    AverageData() {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = x - 511.5f, dy = y - 511.5f;
                bool inside = dx * dx + dy * dy < 500.0f * 500.0f;
                source.SetPixel32(x, y, inside ? Engine::Color32{255, 255, 255, 255} : Engine::Color32{});
                painted.SetPixel32(
                    x, y,
                    {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, static_cast<uint8_t>((x ^ y) & 0xFF)});
            }
    }
};

void SetPixelRate(benchmark::State& state, size_t pixels) {
    state.counters["px/s"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pixels) * 4);
}

void BM_Average_KitMasked(benchmark::State& state) {
    AverageData d;
    Engine::PixelMask mask = Engine::PixelMask::FromOpaque(d.source);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::AverageColor(d.painted, &mask));
    SetPixelRate(state, mask.count());
}
BENCHMARK(BM_Average_KitMasked)->Name("Average/kit_masked")->Unit(benchmark::kMicrosecond);

void BM_Average_KitAll(benchmark::State& state) {
    AverageData d;
    for (auto _ : state) benchmark::DoNotOptimize(Engine::AverageColor(d.painted));
    SetPixelRate(state, static_cast<size_t>(kSize) * kSize);
}
BENCHMARK(BM_Average_KitAll)->Name("Average/kit_all")->Unit(benchmark::kMicrosecond);

void BM_Average_WordRead(benchmark::State& state) {
    AverageData d;
    const auto& px = d.painted.GetPixels32();
    const uint32_t* words = reinterpret_cast<const uint32_t*>(px.data());
    const size_t n = px.size();
    for (auto _ : state) {
        uint64_t r = 0, g = 0, b = 0, a = 0;
        // 32-bit sums over blocks of 65,536 pixels cannot overflow and vectorise.
        for (size_t at = 0; at < n; at += 65536) {
            const size_t len = std::min<size_t>(65536, n - at);
            uint32_t rr = 0, gg = 0, bb = 0, aa = 0;
            for (size_t i = at; i < at + len; ++i) {
                const uint32_t w = words[i];
                rr += w & 0xFF;
                gg += (w >> 8) & 0xFF;
                bb += (w >> 16) & 0xFF;
                aa += w >> 24;
            }
            r += rr;
            g += gg;
            b += bb;
            a += aa;
        }
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(a);
    }
    SetPixelRate(state, px.size());
}
BENCHMARK(BM_Average_WordRead)->Name("Average/word_read")->Unit(benchmark::kMicrosecond);

}  // namespace
