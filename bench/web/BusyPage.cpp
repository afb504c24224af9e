// The busy frame of the web benchmark (bench/web/run.mjs): the busy level-11 restaurant of the
// native benchmarks, four game hours into a busy day. Built for the browser it is a page that
// measures a frame in the page's window (the game's step, the drawing with the browser's WebGL until
// the picture is done, the present) and the same frame drawn offscreen by the software renderer, the
// work the native BM_DrawGameFrame times, and hands both to the page as Module.benchResult. Built
// natively (pelmora_busy, run under a display) it measures the same frame the same way in the
// desktop window and prints the figures as one line of JSON.
//
// Both keep the frame they measured, drawn in the window and offscreen: in the page's file system as
// /busy-window.png and /busy.png, natively in the folder given as the first argument. The page's
// "?pages=off" draws each picture file from a texture of its own (the comparison of the benchmark
// and the browser test).

#include "BusyRestaurant.h"
#include "model/HXRestaurant.h"
#include "Screen.h"

#include "engine/Director.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <vector>
#include <string>

namespace {

constexpr int kBusyFrames = 7200; // four hours of the game clock
constexpr int kRounds = 12, kFramesPerRound = 20;

// Milliseconds per frame of rounds of `frame`: the median round and the quickest. The machine may
// be shared; the quickest round is the one least disturbed.
struct Timing {
    double median = 0, best = 0;
};
template <class Frame> Timing msPerFrame(Frame frame) {
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        const Uint64 start = SDL_GetPerformanceCounter();
        for (int i = 0; i < kFramesPerRound; ++i) frame();
        rounds.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency()) / kFramesPerRound);
    }
    std::sort(rounds.begin(), rounds.end());
    return {rounds[rounds.size() / 2], rounds.front()};
}

// What the browser's WebGL was asked to do for one frame: draw calls and pictures uploaded.
struct GlWork {
    int drawCalls = -1, uploads = -1; // unknown outside the browser
};

#ifdef __EMSCRIPTEN__
// Counts the WebGL calls that draw or upload until glCountsTaken() puts the context back as it was.
EM_JS(void, glCountsStart, (), {
    var counts = Module.glCounts = {draws: 0, uploads: 0};
    var kept = Module.glKept = {};
    ['drawArrays', 'drawElements', 'texImage2D', 'texSubImage2D'].forEach(function(name) {
        var original = kept[name] = GLctx[name];
        GLctx[name] = function() {
            if (name.indexOf('draw') == 0) counts.draws++;
            else counts.uploads++;
            return original.apply(GLctx, arguments);
        };
    });
});
EM_JS(int, glCountsTaken, (int uploads), {
    for (var name in Module.glKept) GLctx[name] = Module.glKept[name];
    return uploads ? Module.glCounts.uploads : Module.glCounts.draws;
});

EM_JS(int, pagesOff, (), { return location.search.indexOf('pages=off') >= 0 ? 1 : 0; });
#endif

GlWork countGlWork(desktop::Screen& window, pel::Node& scene) {
    GlWork work;
#ifdef __EMSCRIPTEN__
    glCountsStart();
    window.draw(scene);
    window.waitForDrawing();
    work.uploads = glCountsTaken(1);
    work.drawCalls = glCountsTaken(0);
    window.present();
#else
    (void)window;
    (void)scene;
#endif
    return work;
}

} // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    const std::string pictures = "/";
#else
    const std::string pictures = argc > 1 ? std::string(argv[1]) + "/" : std::string();
#endif
    (void)argc;
    (void)argv;
    std::string error;
    auto window = desktop::Screen::openWindow({}, error); // 640 x 960, as a first run opens it
    auto picture = window ? desktop::Screen::openOffscreen(640, 960, error) : nullptr;
    if (!window || !picture) {
        std::fprintf(stderr, "busy page: %s\n", error.c_str());
        return 1;
    }
    pel::TextMeasurer::install(&window->text());
#ifdef __EMSCRIPTEN__
    if (pagesOff()) window->renderer().setSharesPages(false);
#endif
    pel::Director& director = pel::Director::get();
    director.setDrawing(true);
    bench::BusyRestaurant busy(true);
    if (!busy.ok()) {
        std::fputs("busy page: no temporary folder\n", stderr);
        return 1;
    }
    busy.restock();
    busy.scene()->restaurant().startDay();
    for (int frame = 0; frame < kBusyFrames; ++frame) director.step(pel::Director::kFrameInterval);

    // The frame measured, as the window and the offscreen picture show it once the pictures made for
    // the view are made, kept for a look.
    pel::Node& scene = *director.getRunningScene();
    for (uint64_t frame = 0; frame <= desktop::SdlRenderer::kPrepareAfterFrames; ++frame) {
        window->draw(scene);
        window->present();
        picture->draw(scene);
    }
    window->draw(scene);
    if (!pictures.empty() && !window->savePng(pictures + "busy-window.png", error))
        std::fprintf(stderr, "busy page: %s\n", error.c_str());
    window->present();
    if (!pictures.empty() && !picture->savePng(pictures + "busy.png", error))
        std::fprintf(stderr, "busy page: %s\n", error.c_str());
    [[maybe_unused]] const GlWork gl = countGlWork(*window, scene);

    const Timing offscreen = msPerFrame([&] { picture->draw(scene); });
    const Timing inWindow = msPerFrame([&] {
        director.step(pel::Director::kFrameInterval);
        window->draw(scene);
        window->waitForDrawing();
        window->present();
    });
    // Quads of the frame as it is drawn while nothing moves on screen but the characters.
    const int quads = picture->renderer().drawCalls(), windowQuads = window->renderer().drawCalls();
    const int characters = static_cast<int>(busy.scene()->restaurant().getBaixings().size() + busy.scene()->restaurant().getEmployees().size());
    const SDL_Point backing = window->pixelSize(); // the window's drawn pixels
    // The figures are the busy restaurant's only when it is on the map and in the picture.
    const char* wrong = characters < 100 ? "fewer than 100 characters on the map: not the busy restaurant"
                        : quads < 1000   ? "fewer than 1000 quads: the restaurant is not drawn"
                        : windowQuads < 1000 ? "fewer than 1000 quads in the window: the restaurant is not drawn there"
                                         : "";
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            var result = Module.benchResult = {};
            result.windowMs = $0;
            result.offscreenMs = $1;
            result.windowBestMs = $10;
            result.offscreenBestMs = $11;
            result.characters = $2;
            result.quads = $3;
            result.windowQuads = $4;
            result.width = $5;
            result.height = $6;
            result.glDrawCalls = $7;
            result.glUploads = $8;
            result.error = UTF8ToString($9);
        },
        inWindow.median, offscreen.median, characters, quads, windowQuads, backing.x, backing.y, gl.drawCalls, gl.uploads,
        wrong, inWindow.best, offscreen.best);
#else
    std::printf("{\"windowMs\": %.4f, \"offscreenMs\": %.4f, \"windowBestMs\": %.4f, \"offscreenBestMs\": %.4f, "
                "\"characters\": %d, \"quads\": %d, \"windowQuads\": %d, \"width\": %d, \"height\": %d, \"error\": \"%s\"}\n",
                inWindow.median, offscreen.median, inWindow.best, offscreen.best, characters, quads, windowQuads, backing.x,
                backing.y, wrong);
#endif
    director.setDrawing(false);
    pel::TextMeasurer::install(nullptr);
    return 0;
}
