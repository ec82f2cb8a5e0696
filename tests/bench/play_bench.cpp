// Frame cost of the play screen of a 4x5, 50-line machine (Sparta) at
// 1370x768 while its five reels spin: a new spin starts as soon as one has
// been presented, so the reels are running for nearly every frame.
// (a) update + scene visit with the renderer only counting draws (target
// < 0.5 ms); (b) the frame drawn as the headless backend draws it, software
// renderer on a surface (target < 8 ms). "spinning" is the share of frames
// measured with the reels in motion (the rest are the frames between a
// spin's last reel and the next spin's start).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/SearchTree.h"
#include "base/Log.h"
#include "data/DataCenter.h"
#include "frame/GameScene.h"
#include "outcome/MachineOpener.h"
#include "outcome/RandomSource.h"
#include "outcome/SlotServices.h"
#include "platform/FileUtils.h"
#include "platform/KeyValueStore.h"
#include "play/GameMainLayer.h"
#include "play/SlotGameModeOne.h"
#include "render/Renderer.h"
#include "scene/Director.h"

using namespace eng;

namespace {

constexpr int kWidth = 1370, kHeight = 768;
constexpr float kStep = 1.f / 60;

class PlayScreen {
public:
    PlayScreen() {
        setUpOnce();
        RandomSource::useSeed(7);

        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl, kWidth, kHeight);
        renderer->setSoftwareTarget(surface);
        Director::reset();
        Director* d = Director::getInstance();
        d->setFrameSize(Size(kWidth, kHeight));
        d->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedHeight);
        d->setRenderer(renderer.get());

        SlotServices& services = SlotServices::shared();
        // Coins for every spin of the run.
        services.data().addTotalCoinNum("1000000000000000");
        if (!MachineOpener::open(services, "Sparta").opened()) log::error("play_bench: Sparta did not open");
        GameScene* scene = GameScene::create();
        if (scene) {
            d->runWithScene(scene);
            screen = dynamic_cast<GameMainLayer*>(scene->getGameLayer());
        }
        if (!screen) log::error("play_bench: no play screen");
        // Warm up: the first spins make every symbol's layout once.
        for (int i = 0; i < 600; ++i) frame();
    }
    ~PlayScreen() {
        Director::reset();
        Director::getInstance()->setRenderer(nullptr);
        AutoreleasePool::instance().drain();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The game's services live for the process: one data folder for the run.
    static void setUpOnce() {
        static const bool done = [] {
            log::setMinLevel(LogLevel::Warning);
            const std::filesystem::path dir =
                std::filesystem::temp_directory_path() / ("tamboro_play_bench_" + std::to_string(::getpid()));
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            FileUtils::getInstance().setWritablePath((dir / "data").string());
            addSearchTree(TAMBORO_ASSET_DIR);
            addSearchTree(TAMBORO_GENERATED_ASSET_DIR);
            KeyValueStore::resetInstance();
            std::atexit([] {
                KeyValueStore::resetInstance();
                std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("tamboro_play_bench_" + std::to_string(::getpid())));
            });
            return true;
        }();
        (void)done;
    }
    // One frame; the next spin starts the frame the last one is done.
    void frame() {
        if (screen && screen->isEffectsDone() && screen->isReelsDone()) screen->normalSpinBtnCall();
        Director::getInstance()->mainLoop(kStep);
        ++frames;
        if (screen && screen->getSpinStage() != SlotGameModeOne::kStageIdle) ++spinning;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    GameMainLayer* screen = nullptr;  // owned by the scene
    long frames = 0, spinning = 0;
};

void report(benchmark::State& state, PlayScreen& p, long frames0, long spinning0) {
    const long n = p.frames - frames0;
    state.counters["spinning"] = n > 0 ? static_cast<double>(p.spinning - spinning0) / static_cast<double>(n) : 0;
    state.counters["draws"] = p.renderer->drawCallsThisFrame();
}

void BM_PlayScreenUpdateAndVisit(benchmark::State& state) {
    PlayScreen p;
    p.renderer->setCountOnly(true);
    const long f = p.frames, s = p.spinning;
    for (auto _ : state) p.frame();
    report(state, p, f, s);
}
BENCHMARK(BM_PlayScreenUpdateAndVisit)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PlayScreenSoftwareRender(benchmark::State& state) {
    PlayScreen p;
    const long f = p.frames, s = p.spinning;
    for (auto _ : state) p.frame();
    report(state, p, f, s);
}
BENCHMARK(BM_PlayScreenSoftwareRender)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
