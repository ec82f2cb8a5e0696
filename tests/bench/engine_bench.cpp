// Frame cost of a busy screen at 1370x768: a full-screen colour layer, 500
// SVG sprites of 64 units at scales 0.6-1.2 (a third turning, the rest
// sliding, a fifth translucent) and 50 labels (system font, game font,
// character map) sliding, one counter label changing every third frame.
// (a) update + scene visit with the renderer only counting draws
// (target < 0.5 ms); (b) the same frame drawn as the headless backend draws
// it, software renderer on a surface (target < 8 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelBMFont.h"
#include "nodes/LabelTTF.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Actions.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace eng;

namespace {

constexpr int kWidth = 1370, kHeight = 768;
constexpr int kSprites = 500, kLabels = 50;
// Animation time per frame is fixed, so the scene moves through the same states however long a
// frame takes to compute.
constexpr float kStep = 1.f / 60;

// Fixed pseudo-random numbers so every run builds the same scene.
struct Lcg {
    uint32_t s = 12345;
    // The state wraps modulo 2^32, which is well defined for unsigned. Dropping the low 8 bits
    // leaves 24, which a float holds exactly, so the result is at least 0 and stays below 1.
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    // Scales next() linearly: with next() at 0.5, range(0.6, 1.2) gives 0.9.
    float range(float a, float b) { return a + (b - a) * next(); }
};

std::string symbolSvg(int i) {
    static const char* fills[] = {"#e53935", "#43a047", "#1e88e5", "#fdd835", "#8e24aa", "#fb8c00"};
    const char* f = fills[i % 6];
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>") +
           "<rect x='2' y='2' width='60' height='60' rx='10' fill='#202040'/>" + "<circle cx='32' cy='32' r='22' fill='" +
           f + "'/><path d='M20 36 L32 14 L44 36 Z' fill='#ffffff' opacity='0.7'/></svg>";
}

// Eleven cells of 10 units make the width of 110. Each bar starts 1 unit into its cell and is 8
// wide, so cell 10 covers 101 to 109. The cell size has to match the 10 and 16 given to
// initWithString() below; '0' is the first cell, so digits use cells 0 to 9.
std::string glyphSheetSvg() {
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='110' height='16' viewBox='0 0 110 16'>";
    for (int i = 0; i < 11; ++i)
        s += "<rect x='" + std::to_string(i * 10 + 1) + "' y='1' width='8' height='14' fill='#ffd040'/>";
    return s + "</svg>";
}

// Owns everything one benchmark needs: a temporary asset folder, an SDL surface with its software
// renderer, the engine's Renderer on top, and the scene run by the global Director. The
// constructor leaves the scene running and warmed up, frame() advances it by one step, and the
// destructor takes it all down. Because the Director is shared, two of these must not be alive at
// once.
class BenchScene {
public:
    BenchScene() {
        log::setMinLevel(LogLevel::Warning);
        // The process id keeps benchmarks running side by side from sharing, and deleting, one
        // folder.
        dir = (std::filesystem::temp_directory_path() / ("tamboro_bench_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything looks for it.
        std::ofstream(dir + "/bench.font.json") << R"({"face": "DejaVuSans-Bold.ttf", "size": 30,
            "gradient": ["#fff7a0", "#ff9a00"], "outline": {"width": 2, "color": "#5a2a00"}})";
        FileUtils::getInstance().setSearchPaths({dir});

        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl, kWidth, kHeight);
        renderer->setSoftwareTarget(surface);  // as the headless backend draws
        // Starts from a fresh director, so nothing carries over from the benchmark that ran
        // before.
        Director::reset();
        Director* d = Director::getInstance();
        d->setFrameSize(Size(kWidth, kHeight));
        d->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedHeight);
        d->setRenderer(renderer.get());

        std::vector<RefPtr<Texture>> textures;
        for (int i = 0; i < 6; ++i) {
            std::string svg = symbolSvg(i);
            textures.emplace_back(Texture::createWithData(svg, "symbol" + std::to_string(i) + ".svg"));
        }
        RefPtr<Texture> glyphs = Texture::createWithData(glyphSheetSvg(), "digits.svg");

        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(30, 30, 70, 255)));
        Lcg rnd;
        // Sprites i, i + 7 and i + 14 share a z value and take textures one after another, so each
        // of the seven z values mixes all six textures. Of the 500 sprites, 167 turn, 333 slide
        // and 100 are translucent.
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithTexture(textures[static_cast<size_t>(i % 6)].get());
            s->setPosition(rnd.range(40, kWidth - 40), rnd.range(40, kHeight - 40));
            s->setScale(rnd.range(0.6f, 1.2f));
            if (i % 3 == 0) {
                s->runAction(RepeatForever::create(RotateBy::create(rnd.range(1, 4), 360)));
            } else {
                Vec2 delta(rnd.range(-60, 60), rnd.range(-40, 40));
                // The second move undoes the first, so a sprite comes back to its start and does
                // not drift away however many frames are run.
                s->runAction(RepeatForever::create(
                    Sequence::create({MoveBy::create(rnd.range(0.5f, 2), delta), MoveBy::create(1, -delta)})));
            }
            if (i % 5 == 0) s->setOpacity(180);
            scene->addChild(s, i % 7);
        }
        for (int i = 0; i < kLabels; ++i) {
            Node* label = nullptr;
            // Every five labels are two LabelTTF, two LabelBMFont and one LabelAtlas, which makes
            // 20, 20 and 10. Label 0 is a LabelTTF, and frame() changes its text.
            if (i % 5 < 2) {
                label = LabelTTF::create("Win " + std::to_string(i * 1000), "Arial", 22);
            } else if (i % 5 < 4) {
                label = LabelBMFont::create(std::to_string(i * 12345), "bench.fnt");
            } else {
                auto* a = LabelAtlas::create();
                a->initWithString(std::to_string(i * 777), glyphs.get(), 10, 16, '0');
                label = a;
            }
            label->setPosition(rnd.range(80, kWidth - 80), rnd.range(30, kHeight - 30));
            Vec2 delta(rnd.range(-30, 30), rnd.range(-20, 20));
            label->runAction(RepeatForever::create(Sequence::create({MoveBy::create(1, delta), MoveBy::create(1, -delta)})));
            // Above the sprites, whose z values end at 6.
            scene->addChild(label, 10);
            labels.push_back(label);
        }
        d->runWithScene(scene);
        // Warm up: rasters made, actions started.
        for (int i = 0; i < 3; ++i) d->mainLoop(kStep);
    }
    // Users go before what they use: the director and the pooled objects first, then the Renderer,
    // then the SDL renderer it wraps, and last the surface that one draws into. SDL does not free
    // the surface with a software renderer, so it is freed here.
    ~BenchScene() {
        Director::reset();
        Director::getInstance()->setRenderer(nullptr);
        AutoreleasePool::instance().drain();
        labels.clear();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        std::filesystem::remove_all(dir);
    }
    // One frame; a counter label ticks every third frame, as win counters do.
    void frame() {
        // Counting starts at 1, so the text changes on frames 3, 6 and 9, to 150, 300 and 450.
        // labels[0] has to remain a LabelProtocol for this cast.
        if (++frameNo % 3 == 0) dynamic_cast<LabelProtocol*>(labels[0])->setString(std::to_string(frameNo * 50));
        Director::getInstance()->mainLoop(kStep);
    }

    std::string dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::vector<Node*> labels;  // owned by the scene
    unsigned frameNo = 0;
};

// Setup and warm-up happen outside the timed loop. Count-only mode is switched on after them, so
// the warm-up frames are still drawn in full.
void BM_UpdateAndVisitCountOnly(benchmark::State& state) {
    BenchScene scene;
    scene.renderer->setCountOnly(true);
    for (auto _ : state) scene.frame();
    // Read once after the loop, so it describes the last frame and is not a sum over the
    // iterations.
    state.counters["draws"] = scene.renderer->drawCallsThisFrame();
}
BENCHMARK(BM_UpdateAndVisitCountOnly)->Unit(benchmark::kMillisecond);

// Leaves count-only mode off, so the time above that of the count-only benchmark is roughly the
// cost of filling pixels on the CPU.
void BM_SoftwareRenderFrame(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) scene.frame();
    state.counters["draws"] = scene.renderer->drawCallsThisFrame();
    state.counters["triangles"] = scene.renderer->trianglesThisFrame();
}
BENCHMARK(BM_SoftwareRenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
