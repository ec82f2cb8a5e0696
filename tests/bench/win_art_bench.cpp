// Frame cost of the win art alone at 1370x768: a machine's background with
// the mega-win overlay (rays, glow, flares, title, plate, sparkles) in its
// loop and the big-win coin particles ("win1".."win3") at their peak, drawn
// by the software renderer as the headless backend draws. The overlay's
// class is the game's, so the layout loads on its engine base here; what is
// measured is what the pictures and particles cost. The fountains restart
// before they run dry, so every measured frame has them at full strength.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/SearchTree.h"
#include "base/Log.h"
#include "layout/LayoutReader.h"
#include "nodes/ParticleSystem.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace eng;

namespace {

constexpr int kWidth = 1370, kHeight = 768;
constexpr float kStep = 1.f / 60;

class WinArt {
public:
    WinArt() {
        log::setMinLevel(LogLevel::Error);  // the overlay's game class is missing here on purpose
        FileUtils::getInstance().setSearchPaths({});
        addSearchTree(TAMBORO_ASSET_DIR);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl, kWidth, kHeight);
        renderer->setSoftwareTarget(surface);
        Director::reset();
        Director* d = Director::getInstance();
        d->setFrameSize(Size(kWidth, kHeight));
        d->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedHeight);
        d->setRenderer(renderer.get());

        Scene* scene = Scene::create();
        if (Sprite* bg = Sprite::create("game_bg_Sparta.png")) {
            bg->setPosition(kWidth / 2.f, kHeight / 2.f);
            scene->addChild(bg, -1);
        }
        LayoutReader reader;
        if (Node* overlay = reader.readNodeGraphFromFile("MegaWin.ccbi", nullptr, Size(kWidth, kHeight)))
            scene->addChild(overlay, 1000);
        for (const char* name : {"win1.plist", "win2.plist", "win3.plist"}) {
            ParticleSystemQuad* p = ParticleSystemQuad::create(name);
            p->setAutoRemoveOnFinish(false);
            p->setPosition(kWidth / 2.f, 0);
            scene->addChild(p, 1001);
            systems.push_back(p);
        }
        d->runWithScene(scene);
        // The intro is over and the fountains are full after 1.6 s.
        for (int i = 0; i < 96; ++i) frame();
    }
    ~WinArt() {
        Director::reset();
        Director::getInstance()->setRenderer(nullptr);
        AutoreleasePool::instance().drain();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void frame() {
        // Emission lasts 2.5 s: start again at 2.2 s, from the fullest point.
        if (++frameNo % 132 == 0)
            for (ParticleSystem* p : systems) p->resetSystem();
        Director::getInstance()->mainLoop(kStep);
    }
    unsigned live() const {
        unsigned n = 0;
        for (ParticleSystem* p : systems) n += p->getParticleCount();
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::vector<ParticleSystem*> systems;  // owned by the scene
    unsigned frameNo = 0;
};

void BM_MegaWinArtUpdateAndVisit(benchmark::State& state) {
    WinArt w;
    w.renderer->setCountOnly(true);
    for (auto _ : state) w.frame();
    state.counters["particles"] = w.live();
    state.counters["draws"] = w.renderer->drawCallsThisFrame();
}
BENCHMARK(BM_MegaWinArtUpdateAndVisit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MegaWinArtSoftwareRender(benchmark::State& state) {
    WinArt w;
    for (auto _ : state) w.frame();
    state.counters["particles"] = w.live();
    state.counters["draws"] = w.renderer->drawCallsThisFrame();
}
BENCHMARK(BM_MegaWinArtSoftwareRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
