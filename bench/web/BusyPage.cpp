// The browser's side of the web benchmark (bench/web/run.mjs): the busy level-11 restaurant of the
// native benchmarks, four game hours into a busy day, drawn in the page. It measures a frame in the
// page's window (the game's step, the drawing with the browser's WebGL until the picture is done,
// the present) and the same frame drawn offscreen by the software renderer, the work the native
// BM_DrawGameFrame times, and hands both to the page as Module.benchResult.

#include "BusyRestaurant.h"
#include "Screen.h"

#include "engine/Director.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kBusyFrames = 7200; // four hours of the game clock
constexpr int kMeasuredFrames = 240;

// Milliseconds per frame of `frames` runs of `frame`.
template <class Frame> double msPerFrame(int frames, Frame frame) {
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) frame();
    return (emscripten_get_now() - start) / frames;
}

} // namespace

int main() {
    std::string error;
    auto window = desktop::Screen::openWindow({}, error); // 640 x 960, as a first run opens it
    auto picture = window ? desktop::Screen::openOffscreen(640, 960, error) : nullptr;
    if (!window || !picture) {
        std::fprintf(stderr, "busy page: %s\n", error.c_str());
        return 1;
    }
    pel::TextMeasurer::install(&window->text());
    pel::Director& director = pel::Director::get();
    director.setDrawing(true);
    bench::BusyRestaurant busy(true);
    if (!busy.ok()) {
        std::fputs("busy page: no temporary folder\n", stderr);
        return 1;
    }
    busy.restock();
    busy.scene()->startDay();
    // The page's window is the design's 640 × 960, the frame the native benchmark draws.
    for (int frame = 0; frame < kBusyFrames; ++frame) director.step(pel::Director::kFrameInterval);

    pel::Node& scene = *director.getRunningScene();
    const double offscreenMs = msPerFrame(kMeasuredFrames, [&] { picture->draw(scene); });
    const int quads = static_cast<int>(picture->renderer().drawCalls());
    const double windowMs = msPerFrame(kMeasuredFrames, [&] {
        director.step(pel::Director::kFrameInterval);
        window->draw(scene);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel); // waits for the drawing to be done
        window->present();
    });
    // What was measured, for the runner to keep beside its figures.
    if (!picture->savePng("/busy.png", error)) std::fprintf(stderr, "busy page: %s\n", error.c_str());
    const int characters = static_cast<int>(busy.scene()->getBaixings().size() + busy.scene()->getEmployees().size());
    const SDL_Point backing = window->pixelSize(); // the window's drawn pixels
    // The figures are the busy restaurant's only when it is on the map and in the picture.
    const char* wrong = characters < 100 ? "fewer than 100 characters on the map: not the busy restaurant"
                        : quads < 1000   ? "fewer than 1000 quads: the restaurant is not drawn"
                                         : "";
    EM_ASM(
        {
            var result = Module.benchResult = {};
            result.windowMs = $0;
            result.offscreenMs = $1;
            result.characters = $2;
            result.quads = $3;
            result.width = $4;
            result.height = $5;
            result.error = UTF8ToString($6);
        },
        windowMs, offscreenMs, characters, quads, backing.x, backing.y, wrong);
    director.setDrawing(false);
    pel::TextMeasurer::install(nullptr);
    return 0;
}
